// Frames of skinned actors posed by their animators, against sampling the same clips into matrices by hand.
// Both sides record the skinning matrices they made, and both multiply matrices with the engine's inline
// product. The system may come out ahead on three counts: its rotation curves work out each key-to-key turn
// once, when the clip is set, where the plain slerp of the hand-posed side takes an arc cosine and three
// sines a sample; where a clip's tracks share their key times, as the walk's do, it places the time among the
// keys once for the clip, where the hand-posed side steps each track's own key on; and such a clip keeps its
// turns side by side, mixed four at a time with a sine of the system's own.

#include <vector>

#include "actors.h"
#include "engine/anim/animator.h"
#include "engine/assets/bundles/bundle.h"
#include "engine/assets/trees/template.h"
#include "engine/base/time.h"
#include "engine/render/meshes/skinned_renderer.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/node.h"
#include "figure.h"

namespace tolvane::bench {
namespace {

using engine::Handle;

constexpr int kActors = 200;

void RunFrame() {
    if (engine::Time::IsSimulated()) {
        engine::Time::Advance(kActorFrameSeconds);
    }
    engine::RunFrame();
}

/// 200 actors in the scene, each an animator on its root that runs the controller, and a skinned body.
void PoseByAnimators(benchmark::State& state) {
    const auto& bundle = ActorBundle();
    const auto controller = bundle->Load<engine::AnimatorController>("walk");
    std::vector<Handle<engine::Node>> actors;
    std::vector<Handle<engine::SkinnedRenderer>> bodies;
    for (int i = 0; i < kActors; ++i) {
        const Handle<engine::Node> actor = engine::Clone(bundle->Load<engine::Template>("actor")->Root());
        actor->AddComponent<engine::Animator>()->SetController(controller);
        actors.push_back(actor);
        bodies.push_back(actor->GetComponentInChildren<engine::SkinnedRenderer>());
        if (!bodies.back() || !bodies.back()->IsBound() || bodies.back()->Bones().size() != kBones) {
            state.SkipWithError("the actor has no skin of 40 bones");
            return;
        }
    }
    RunFrame();

    const engine::View view;
    engine::DrawList items;
    for (auto _ : state) {
        RunFrame();
        // What drawing asks of each body: its bones' matrices.
        items.clear();
        for (const Handle<engine::SkinnedRenderer>& body : bodies) {
            body->AddDrawItems(view, items);
        }
        benchmark::DoNotOptimize(items.data());
    }
    std::uint64_t posed = 0;
    for (const engine::DrawItem& item : items) {
        posed += item.bones.size();
    }
    RecordWork(posed);
    for (const Handle<engine::Node>& actor : actors) {
        engine::DestroyNow(actor);
    }
    RunFrame();
}

void PoseByHand(benchmark::State& state) {
    HandPosedActors actors(kActors);
    float time = 0;
    for (auto _ : state) {
        time += kActorFrameSeconds;
        actors.Pose(time);
    }
    RecordWork(actors.Palettes().size());
}

}  // namespace

TOLVANE_FIGURE("animation", 3, PoseByAnimators, PoseByHand);

}  // namespace tolvane::bench
