#include "core/lifetime/ref_holder.h"

#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameCore {

REGISTER_CLASS(RefHolder, engine::Component);

void RefHolder::KillSelf() {
    engine::Destroy(GetNode());
}

void RefHolder::DidWake() {
    m_weak_ptr = RefHolderPtr(this);
}

void RefHolder::WillDestroy() {
    m_weak_ptr.Clean();
    m_weak_ptr = {};
}

}  // namespace GameCore
