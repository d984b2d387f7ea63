// The battle's pool of HP-bar tick lines (its GetHPLineObj and PutHPLineObj): lines are reused across
// every bar; the battle controller owns one, current while it lives.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

class HPGaugeLinePool {
public:
    HPGaugeLinePool();
    ~HPGaugeLinePool();
    HPGaugeLinePool(const HPGaugeLinePool&) = delete;
    HPGaugeLinePool& operator=(const HPGaugeLinePool&) = delete;

    // The live pool, or null when none exists.
    static HPGaugeLinePool* Current();

    // The line template's key (a plain object when empty or missing) and the line size.
    std::string lineTemplate;
    engine::Vector3 lineSize{0.02f, 1.0f, 1.0f};

    // The first pooled line under parent, activated, or a new one; scaled to the line size.
    engine::GameObject* GetHPLineObj(engine::GameObject* parent);
    // Hides the line and keeps it for the next request.
    void PutHPLineObj(engine::GameObject* line);

private:
    std::vector<engine::ObjectRef<engine::GameObject>> lines_;
    HPGaugeLinePool* previous_ = nullptr;
};
