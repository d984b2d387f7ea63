// One frame of a world with 1,000 live components, each running a routine and a tween.
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

namespace {

class Ticker : public engine::Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// Each resume adds one to *ticks, and the first add comes only after a frame's wait. The loop has
// no exit, so the int must outlive every step that resumes the routine.
engine::Routine Loop(int* ticks) {
    for (;;) {
        co_await engine::NextFrame();
        ++*ticks;
    }
}

void BM_FrameWithThousandComponents(benchmark::State& state) {
    engine::World world;
    int ticks = 0;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* ticker = engine::GameObject::Create("unit")->AddComponent<Ticker>();
        ticker->StartRoutine(Loop(&ticks));
        engine::Transform* t = ticker->transform();
        // Endless yoyo loops keep the tween running however many iterations are measured; a single
        // 2-second run would end and leave later frames with less work.
        world.Tweens()
            .To([t] { return t->localPosition(); }, [t](engine::Vector3 v) { t->SetLocalPosition(v); },
                engine::Vector3{10, 10, 0}, 2.0f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetTarget(t);
    }
    // One untimed step keeps first-step work out of the measured frames.
    world.Step(engine::World::kFixedStep);
    for (auto _ : state) {
        world.Step(engine::World::kFixedStep);
    }
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_FrameWithThousandComponents)->Arg(1000);

}  // namespace
