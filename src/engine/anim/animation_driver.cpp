#include "engine/anim/animation_driver.h"

#include <cmath>

#include "engine/anim/prefetch.h"
#include "engine/base/enum_names.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/drawable.h"
#include "engine/render/view/enabled_list.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(AnimationDriver, Component);

const bool AnimationDriver::kScheduled = AddFrameSystem(Stage::Animation, &AnimationDriver::StepAll);

void AnimationDriver::Describe(Type<AnimationDriver>& type) {
    type.Property("speed", &AnimationDriver::Speed, &AnimationDriver::SetSpeed)
        .Property("culling_mode", &AnimationDriver::GetCullingMode, &AnimationDriver::SetCullingMode);
}

void AnimationDriver::Step(float seconds) {
    if (GetNode().ActiveInHierarchy()) {
        Advance(Scaled(seconds), true);
    }
}

void AnimationDriver::Send(const ClipEvent& event) {
    m_receivers.clear();
    for (const std::unique_ptr<Component>& component : GetNode().Components()) {
        m_receivers.emplace_back(component.get());
    }
    // Each receiver may destroy the others, or the node.
    for (const Handle<Component>& receiver : m_receivers) {
        if (Component* target = receiver.Get()) {
            Guarded([&] { CallMethod(*target, event.method, event.argument); });
        }
    }
}

void AnimationDriver::SetCullingMode(CullingMode mode) {
    const bool was_culled = m_culling_mode != CullingMode::AlwaysAnimate;
    m_culling_mode = mode;
    const bool culled = mode != CullingMode::AlwaysAnimate;
    if (culled && !was_culled) {
        // Renderers that arrived meanwhile went untold.
        m_renderers_stale = true;
    }
    if (m_slot != kUnlisted && culled != was_culled) {
        culled ? ++s_culled : --s_culled;
    }
}

void AnimationDriver::DidEnable() {
    std::vector<AnimationDriver*>& list = EnabledList<AnimationDriver>();
    m_slot = list.size();
    list.push_back(this);
    m_renderers_stale = true;
    if (m_culling_mode != CullingMode::AlwaysAnimate) {
        ++s_culled;
    }
}

void AnimationDriver::DidDisable() {
    std::vector<AnimationDriver*>& list = EnabledList<AnimationDriver>();
    if (m_slot < list.size()) {
        list[m_slot] = list.back();
        list[m_slot]->m_slot = m_slot;
        list.pop_back();
    }
    if (m_slot != kUnlisted && m_culling_mode != CullingMode::AlwaysAnimate) {
        --s_culled;
    }
    m_slot = kUnlisted;
}

void AnimationDriver::StepAll() {
    static std::vector<View> views;
    static std::vector<Handle<AnimationDriver>> drivers;
    views.clear();
    for (Camera* camera : Camera::All()) {
        const Matrix4 world_to_view = camera->WorldToCamera();
        const Matrix4 projection = camera->Projection();
        views.push_back({.camera = camera,
                         .world_to_view = world_to_view,
                         .projection = projection,
                         .position = camera->GetTransform().Position(),
                         .frustum = Frustum(projection * world_to_view),
                         .culling_mask = camera->CullingMask()});
    }
    static std::vector<AnimationDriver*> listed;
    listed.assign(EnabledList<AnimationDriver>().begin(), EnabledList<AnimationDriver>().end());
    drivers.assign(listed.begin(), listed.end());
    // A body's state lies in small blocks all over the heap, which the rest of the frame has long evicted,
    // and each block is found through the one before. So the drivers ahead are asked for their memory a
    // level a round, kAhead drivers apart, and the misses of several bodies overlap instead of stalling the
    // steps one at a time: driver i gets round r at turn i + r * kAhead and is stepped kRounds * kAhead
    // turns after its first round. The first round asks for the driver itself and the entry that tells
    // whether it lives, which the later rounds read: through the pointer listed, which a prefetch may use
    // even after a callback destroyed the driver, and without a call, whose table lies in the driver.
    constexpr std::size_t kAhead = 2;
    constexpr std::size_t kRounds = kPrefetchRounds;
    for (std::size_t turn = 0; turn < drivers.size() + kRounds * kAhead; ++turn) {
        if (turn < drivers.size()) {
            PrefetchLines(listed[turn], kDriverPrefetchBytes);
            PrefetchLines(&detail::g_generations[drivers[turn].Id().index], sizeof(std::uint32_t));
        }
        for (std::size_t round = 1; round < kRounds; ++round) {
            const std::size_t ahead = turn - round * kAhead;
            if (turn >= round * kAhead && ahead < drivers.size()) {
                if (const AnimationDriver* alive = drivers[ahead].Get()) {
                    alive->Prefetch(static_cast<int>(round));
                }
            }
        }
        if (turn < kRounds * kAhead) {
            continue;
        }
        const Handle<AnimationDriver>& driver = drivers[turn - kRounds * kAhead];
        if (AnimationDriver* alive = driver.Get(); alive && alive->IsActiveAndEnabled()) {
            Guarded([&] { alive->StepFrame(views); });
        }
    }
}

void AnimationDriver::Prefetch(int round) const {
    if (round == 1) {
        PrefetchLines(&GetNode(), sizeof(Node));
    }
    m_bound.Prefetch(round);
}

void AnimationDriver::StepFrame(std::span<const View> views) {
    m_seen = m_culling_mode == CullingMode::AlwaysAnimate || IsSeen(views);
    if (!m_seen && m_culling_mode == CullingMode::Stop) {
        return;
    }
    Advance(Scaled(Time::Delta()), m_seen);
}

double AnimationDriver::Scaled(float seconds) const {
    const double scaled = static_cast<double>(seconds) * m_speed;
    return std::isfinite(scaled) && scaled > 0 && m_speed > 0 ? scaled : 0.0;
}

bool AnimationDriver::IsSeen(std::span<const View> views) {
    if (m_renderers_stale) {
        FindRenderers();
    }
    if (m_renderers.empty()) {
        return true;
    }
    for (const Handle<Renderer>& handle : m_renderers) {
        const Renderer* renderer = handle.Get();
        // One that was moved out of the tree stays listed until the next search.
        if (!renderer || !renderer->IsActiveAndEnabled() || !renderer->GetNode().IsWithin(GetNode())) {
            continue;
        }
        const int layer = renderer->GetNode().Layer();
        for (const View& view : views) {
            if (view.ShowsLayer(layer) && view.frustum.Intersects(renderer->WorldBounds())) {
                return true;
            }
        }
    }
    return false;
}

void AnimationDriver::RendererArrived(const Node& node) {
    // A driver that is disabled, or always animates, looks for its renderers again when enabled or culled.
    if (s_culled == 0) {
        return;
    }
    for (const Node* above = &node; above; above = above->RawParent()) {
        for (const std::unique_ptr<Component>& component : above->Components()) {
            if (auto* driver = dynamic_cast<AnimationDriver*>(component.get())) {
                driver->m_renderers_stale = true;
            }
        }
    }
}

void AnimationDriver::FindRenderers() {
    m_renderers = GetNode().GetComponentsInChildren<Renderer>(Inactive::Include);
    m_renderers_stale = false;
}

}  // namespace engine
