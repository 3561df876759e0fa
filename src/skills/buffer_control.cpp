#include "skills/buffer_control.h"

#include <algorithm>

#include "config/models/buffer_model.h"
#include "engine/base/log.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "net/messages/buff_messages.h"
#include "net/messages/message_io.h"

namespace GameLogic {
namespace {

using Buff = NetWorkUnit::otherPlayerbufferStruct;

/// The spawned creature of a handle, or else the record of an entity that is known but not spawned.
struct BuffOwner {
    Creature* creature = nullptr;
    engine::Shared<NetWorkUnit::entity_attr> record;
};

BuffOwner FindOwner(std::int64_t handle) {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    if (!manager) {
        return {};
    }
    if (Creature* creature = manager->Entities().Find(handle)) {
        return {creature, nullptr};
    }
    return {nullptr, manager->FindAttr(handle)};
}

Creature* MainPlayer() {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    if (!manager) {
        return nullptr;
    }
    const std::optional<std::int64_t> handle = manager->MainPlayerHandle();
    return handle ? manager->Entities().Find(*handle) : nullptr;
}

}  // namespace

std::int64_t BufferControl::GeneraterClientBufferHandle() {
    return --s_clientBuffHandle;
}

void BufferControl::StartupApplication() {
    NetWorkUnit::Register<&BufferControl::Recv_AddBuffer>(this);
    NetWorkUnit::Register<&BufferControl::Recv_DelOneBuffer>(this);
    NetWorkUnit::Register<&BufferControl::Recv_DelOneTypeBuffer>(this);
    NetWorkUnit::Register<&BufferControl::Recv_InitData>(this);
}

void BufferControl::Recv_AddBuffer(const Messages::AddBuffer& message) {
    const BuffOwner owner = FindOwner(message.handle);
    if (owner.creature) {
        owner.creature->AddBuffer(message.buff);
        return;
    }
    if (!owner.record || !message.buff) {
        return;
    }
    // A repeated handle replaces its record, as on a spawned creature: a second one would outlive the
    // removal of the first.
    auto& buffs = owner.record->buffs;
    const auto same = std::ranges::find_if(buffs, [&](const engine::Shared<Buff>& buff) {
        return buff && buff->buff_handle == message.buff->buff_handle;
    });
    if (same != buffs.end()) {
        *same = message.buff;
    } else {
        buffs.push_back(message.buff);
    }
}

void BufferControl::Recv_DelOneBuffer(const Messages::DelOneBuffer& message) {
    const BuffOwner owner = FindOwner(message.handle);
    if (owner.creature) {
        // The creature is pooled: removing a buff may reach a script that recycles it.
        const CreaturePtr life = owner.creature->ThisWeakPtr();
        owner.creature->RemoveBuffer(message.buff_handle);
        if (const engine::Handle<Creature> creature = life.Object()) {
            creature->RevisitBuffer();
        }
        return;
    }
    if (!owner.record) {
        return;
    }
    auto& buffs = owner.record->buffs;
    const auto found = std::ranges::find_if(buffs, [&](const engine::Shared<Buff>& buff) {
        return buff && buff->buff_handle == message.buff_handle;
    });
    if (found != buffs.end()) {
        buffs.erase(found);
    }
}

void BufferControl::Recv_DelOneTypeBuffer(const Messages::DelOneTypeBuffer& message) {
    engine::Log("Recv_DelOneTypeBuffer====>>>>>>>>>>eHandle:{0} bufferType:{1}", message.handle,
                static_cast<int>(message.buff_type));
    const BuffOwner owner = FindOwner(message.handle);
    if (owner.creature) {
        const CreaturePtr life = owner.creature->ThisWeakPtr();
        owner.creature->RemoveOneTypeBuffer(message.buff_type);
        if (const engine::Handle<Creature> creature = life.Object()) {
            creature->RevisitBuffer();
        }
        return;
    }
    if (!owner.record) {
        return;
    }
    const ConfigData::BufferModel& model = ConfigData::BufferModel::Instance();
    std::erase_if(owner.record->buffs, [&](const engine::Shared<Buff>& buff) {
        const ConfigData::buffconfig* row = buff ? model.GetBuffer(buff->id) : nullptr;
        return row && row->buffType == message.buff_type;
    });
}

void BufferControl::Recv_InitData(const Messages::InitBuffers& message) {
    Creature* player = MainPlayer();
    if (!player) {
        return;
    }
    const CreaturePtr life = player->ThisWeakPtr();
    for (const engine::Shared<Buff>& buff : message.buffs) {
        const engine::Handle<Creature> alive = life.Object();
        if (!alive) {
            return;
        }
        alive->AddBuffer(buff);
    }
}

}  // namespace GameLogic
