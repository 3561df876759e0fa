/*
 * Keeps an entity's cached identifier and movement state over its attribute slots.
 */
#include "net/attributes/entity_attr.h"

#include "engine/base/time.h"

namespace NetWorkUnit {

std::string entity_attr::guid() const {
    if (m_guid.empty()) {
        // Type 3 and id 42 give "3_42_", kept until OnRecycle or SetGuid even if those slots
        // change.
        m_guid = engine::Format("{0}_{1}_", type(), id());
    }
    return m_guid;
}

void entity_attr::UpdateMovePosition(int start_x, int start_y, int target_x, int target_y) {
    set_x(start_x);
    set_y(start_y);
    set_tx(target_x);
    set_ty(target_y);
    LastMoveStartTime = engine::Time::Real();
}

bool entity_attr::IsMoving() const {
    // A negative coordinate or (0, 0) means no target.
    const bool has_target = tx() >= 0 && ty() >= 0 && (tx() != 0 || ty() != 0);
    return has_target && (x() != 0 || y() != 0);
}

void entity_attr::OnRecycle() {
    EntityAttribute::OnRecycle();
    m_guid.clear();
    LastMoveStartTime = kNeverMoved;
}

}  // namespace NetWorkUnit
