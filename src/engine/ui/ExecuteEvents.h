// Finding the component of an object (or of its parents) that handles an event, and calling it.
#pragma once

#include "engine/GameObject.h"

namespace engine {

class ExecuteEvents {
public:
    // The first enabled component of the object implementing Handler, else null.
    template <typename Handler>
    static Handler* HandlerOn(const GameObject* object) {
        if (!object || !object->activeInHierarchy())
            return nullptr;
        for (const auto& c : object->components())
            if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->isActiveAndEnabled())
                return h;
        return nullptr;
    }
    // The object itself or its nearest parent with a Handler.
    template <typename Handler>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* o = object; o; o = o->parent())
            if (HandlerOn<Handler>(o))
                return o;
        return nullptr;
    }
    // Calls fn on every enabled Handler of the object; answers whether there was one.
    template <typename Handler, typename F>
    static bool Execute(GameObject* object, F&& fn) {
        if (!object || !object->activeInHierarchy())
            return false;
        bool any = false;
        std::vector<Handler*> handlers;
        for (const auto& c : object->components())
            if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->isActiveAndEnabled())
                handlers.push_back(h);
        for (Handler* h : handlers) {
            fn(*h);
            any = true;
        }
        return any;
    }
    // Execute on the nearest object up the parents that handles it; answers that object.
    template <typename Handler, typename F>
    static GameObject* ExecuteHierarchy(GameObject* object, F&& fn) {
        GameObject* target = GetEventHandler<Handler>(object);
        if (target)
            Execute<Handler>(target, fn);
        return target;
    }
};

}  // namespace engine
