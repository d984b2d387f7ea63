// Tick lines taken from and returned to the battle's pool.
#include "battle/units/HPGaugeLinePool.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"

namespace {
// Bars reach the pool through this pointer to the latest one built, and hidden lines wait in a
// list until a bar asks for one.
HPGaugeLinePool* current = nullptr;
}

// Remembering the pool that was current lets pools nest: building B while A lives makes B current,
// and destroying B brings A back.
HPGaugeLinePool::HPGaugeLinePool() : previous_(current) {
    current = this;
}

HPGaugeLinePool::~HPGaugeLinePool() {
    if (current == this)
        current = previous_;
}

HPGaugeLinePool* HPGaugeLinePool::Current() {
    return current;
}

engine::GameObject* HPGaugeLinePool::GetHPLineObj(engine::GameObject* parent) {
    engine::GameObject* line = nullptr;
    while (!line && !lines_.empty()) {
        line = lines_.front().get();  // a line destroyed with its bar is skipped
        lines_.erase(lines_.begin());
    }
    if (line) {
        line->SetParent(parent, false);
        line->SetActive(true);
    } else if (!lineTemplate.empty() && engine::Templates::Exists(lineTemplate)) {
        line = engine::Templates::Instantiate(lineTemplate, parent);
    }
    // Covers a missing template as well as one that yielded no object, so the scaling below has a
    // line to work on.
    if (!line)
        line = engine::GameObject::Create("hp_line", parent);
    line->transform()->SetLocalScale(lineSize);
    return line;
}

void HPGaugeLinePool::PutHPLineObj(engine::GameObject* line) {
    if (!line)
        return;
    line->SetActive(false);
    lines_.emplace_back(line);
}
