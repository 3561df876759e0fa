/*
 * Keeps the main player's record together with a copy of its handle, and looks up per-job offsets
 * for mount models.
 */
#include "config/models/player_avatar_model.h"

namespace ConfigData {

std::string PlayerAvatarModel::GetActorIconName(int sex) {
    return sex == 1 ? "icon_head_1" : "icon_head_2";
}

void PlayerAvatarModel::SetAttribute(engine::Shared<IAvatarRecord> record) {
    m_record = std::move(record);
    // The move has emptied the parameter, so the handle must be read through m_record.
    m_handle = m_record ? m_record->AvatarHandle() : 0;
}

float PlayerAvatarModel::GetAdBoardOffset(int model_id, int job) const {
    const mountoffsetconfig* row = m_mount_offsets.Get(model_id);
    if (!row || job < 1 || job > std::ssize(row->adBoardOffset)) {
        return 0;
    }
    return row->adBoardOffset[job - 1];
}

}  // namespace ConfigData
