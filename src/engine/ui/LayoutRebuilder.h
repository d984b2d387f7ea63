// Lays out a UI tree: sizes are gathered bottom-up and children placed top-down, first along the
// horizontal axis, then along the vertical one (so wrapped texts know their width).
#pragma once

namespace engine {

class RectTransform;
class GameObject;

class LayoutRebuilder {
public:
    static void Rebuild(RectTransform& root);
    // Same as Rebuild; kept under the name screens use after changing a list.
    static void ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(root); }

private:
    static void CalculateInputs(GameObject& object, int axis);
    static void SetLayouts(GameObject& object, int axis);
};

}  // namespace engine
