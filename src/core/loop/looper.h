#pragma once

#include <vector>

#include "core/loop/loop_able.h"
#include "engine/scene/component.h"

namespace GameCore {

/// The service loop: it passes the frame's calls on to its members, in the order of their registration.
/// A member added during a pass is called in that pass, and a member's error ends the pass.
class Looper : public engine::Component {
public:
    static void Describe(engine::Type<Looper>& type);

    /// On the manager root.
    static engine::Handle<Looper> Create();

    /// The member must be an engine::Object. The loop keeps a shared one alive, and skips one that is gone.
    void AddLoopAble(engine::Handle<ILoopAble> member);

private:
    struct Member {
        engine::Handle<ILoopAble> service;
        engine::ObjectRef keep_alive;
    };

    void DidStart() override { CallMembers(&ILoopAble::OnStart); }
    void FixedStep() override { CallMembers(&ILoopAble::OnFixedUpdate); }
    void FrameStep() override { CallMembers(&ILoopAble::OnUpdate); }
    void LateStep() override { CallMembers(&ILoopAble::OnLateUpdate); }
    void WillDestroy() override { CallMembers(&ILoopAble::OnDestroy); }

    void CallMembers(void (ILoopAble::*call)());

    std::vector<Member> m_members;
};

}  // namespace GameCore
