/*
 * Passes the engine's steps to the registered services, one after another, from a component on the
 * manager root.
 */
#include "core/loop/looper.h"

#include "core/loop/manager_root.h"
#include "core/step_order.h"
#include "engine/base/error.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameCore {

REGISTER_CLASS(Looper, engine::Component);

void Looper::Describe(engine::Type<Looper>& type) {
    type.Order(StepOrder::kServiceLoop);
}

engine::Handle<Looper> Looper::Create() {
    // Needs ManagerRoot::Create to have run, as GetRoot is empty before it.
    return ManagerRoot::GetRoot()->AddComponent<Looper>();
}

void Looper::AddLoopAble(engine::Handle<ILoopAble> member) {
    engine::Require(member);
    m_members.push_back({member, engine::ObjectRef(Find(member.Id()))});
}

void Looper::CallMembers(void (ILoopAble::*call)()) {
    // Goes by index, since a call may add a member and make the vector reallocate, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        if (ILoopAble* service = m_members[i].service.Get()) {
            (service->*call)();
        }
    }
}

}  // namespace GameCore
