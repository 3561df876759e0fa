/*
 * Shows the buffs of one followed entity, either as a row of small icons or as a list of rows with
 * name, layers, description and remaining time. SetTarget moves the listener registration to the
 * new entity and then rebuilds the items from the entity's present buffs; later changes come in
 * through the add, update and remove calls. Items are kept by buff handle, so one buff has at most
 * one item. The row list also keeps the buff data, from which it rewrites the remaining time each
 * frame.
 */
#include "hud/attributes/buff_icon_lists.h"

#include <utility>
#include <vector>

#include "config/models/buffer_model.h"
#include "config/rows/combat/buff_rows.h"
#include "core/text/language.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/text/format.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "net/messages/wire_structs.h"
#include "ui/images/image_loaders.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIEntityBufferListenerBase, engine::Component);
REGISTER_CLASS(ActiverBuffMinList, CSGUIEntityBufferListenerBase);
REGISTER_CLASS(BuffItemShowList, CSGUIEntityBufferListenerBase);

namespace {

using GameLogic::EntityBuffManager;

constexpr const char* kNoTimeLimit = "不限时";
constexpr const char* kDescriptionError = "error";
constexpr const char* kLayerCountKey = "buff_layer_count_fmt";

/// Two digits at least.
std::string Padded(std::int64_t number) {
    // 7 becomes "07" and 120 stays "120".
    return number < 10 ? "0" + std::to_string(number) : std::to_string(number);
}

void ShowIcon(const engine::Node& item, const std::string& prefix, int icon) {
    // Inactive children are searched too, so an image that is hidden in the template still gets
    // its icon.
    if (const engine::Handle<CSGUIImage> image =
            item.GetComponentInChildren<CSGUIImage>(engine::Inactive::Include)) {
        image->SetIcon(prefix + std::to_string(icon));
    }
}

engine::Handle<engine::Text> Label(const engine::Node& row, std::string_view name) {
    const engine::Handle<engine::Node> child = row.FindChild(name);
    // A missing child gives no label, and SetLabel then does nothing, so a template may leave out
    // labels it does not need.
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

void SetLabel(const engine::Node& row, std::string_view name, std::string text) {
    if (const engine::Handle<engine::Text> label = Label(row, name)) {
        label->SetText(std::move(text));
    }
}

/// The buff's description with the parameters of its level and layer, or "error" with the reason logged.
std::string BuffDescription(const EntityBuffManager::Buff& entry, const ConfigData::buffconfig& config) {
    const int level = entry.level;
    const int layer = entry.layer;
    // Levels count from 1 while the table counts from 0: level 2 with layer 3 reads
    // descParam[1][2]. A negative level turns into a huge number in the cast and fails the same
    // check.
    if (level == 0 || static_cast<std::size_t>(level) > config.descParam.size()) {
        engine::LogError("BUFF DataLevel={0}越界BUFF ID={1}", level - 1, config.id);
        return kDescriptionError;
    }
    const std::vector<std::vector<float>>& layers = config.descParam[static_cast<std::size_t>(level) - 1];
    if (layer < 1 || static_cast<std::size_t>(layer) > layers.size()) {
        engine::LogError("BUFF Datalayer={0}越界BUFF ID={1}", layer, config.id);
        return kDescriptionError;
    }
    const std::vector<float>& parameters = layers[static_cast<std::size_t>(layer) - 1];
    const engine::Values values(parameters.begin(), parameters.end());
    // A description that does not fit its parameters costs only this one text; the exception does
    // not reach the code that is building the row.
    try {
        return engine::FormatValues(config.desc, values);
    } catch (const engine::FormatError& error) {
        engine::LogError("BUFF ID={0} has a description that does not fit its parameters: {1}", config.id,
                         error.what());
        return kDescriptionError;
    }
}

}  // namespace

void CSGUIEntityBufferListenerBase::SetTarget(std::int64_t handle, OnBuffClick click) {
    if (m_handle != 0) {
        // This has to come before m_handle changes, because Unregister uses the old handle to find
        // the registration.
        Unregister();
    }
    m_handle = handle;
    if (handle != 0) {
        if (const engine::Handle<EntityBuffManager> hub = EntityBuffManager::Instance()) {
            hub->AddEntityBuffEventListener(handle, EntityBuffManager::Listener(this));
        }
    }
    m_buffClick = std::move(click);
}

void CSGUIEntityBufferListenerBase::ShowFollowedBuffs() {
    const engine::Handle<GameLogic::Creature> creature = FollowedCreature();
    // Cleared even when the creature is not found, so the items of the previous target do not stay
    // on screen.
    OnClearBuff(false);
    if (creature && creature->EntityAttr()) {
        // A copy: adding an item reaches no script, but the record's list is the server's to change.
        const BuffList buffs = creature->EntityAttr()->buffs;
        AddBuffs(buffs);
    }
}

void CSGUIEntityBufferListenerBase::AddBuffs(const BuffList& buffs) {
    for (const engine::Shared<Buff>& buff : buffs) {
        if (buff) {
            OnAddBuff(*buff);
        }
    }
}

// Stops listening and drops the callback, but leaves the items that are shown. With the handle
// back at 0, the same entity can be set as the target again.
void CSGUIEntityBufferListenerBase::Clear() {
    if (m_handle != 0) {
        Unregister();
        m_handle = 0;
    }
    m_buffClick = nullptr;
}

void CSGUIEntityBufferListenerBase::Unregister() {
    if (const engine::Handle<EntityBuffManager> hub = EntityBuffManager::Instance()) {
        hub->RemoveEntityBuffEventListener(m_handle, EntityBuffManager::Listener(this));
    }
}

const ConfigData::buffconfig* CSGUIEntityBufferListenerBase::ShownConfig(const Buff& buff) {
    const ConfigData::buffconfig* config = ConfigData::BufferModel::Instance().GetBuffer(buff.id);
    // An icon number of 0 marks a buff that is not to be shown, and it is treated like a buff
    // without a config.
    return config && config->icon != 0 ? config : nullptr;
}

engine::Handle<engine::Node> CSGUIEntityBufferListenerBase::NewItem(
    const engine::Handle<engine::Node>& prefab, const engine::Handle<engine::Transform>& parent) {
    if (!prefab || !parent) {
        throw engine::NullError("a buff list needs its item template and its grid root");
    }
    const engine::Handle<engine::Node> item = engine::Clone(*prefab, &parent->GetNode());
    // The copy is switched on explicitly, so the template itself can stay inactive in the scene.
    item->SetActive(true);
    engine::Transform& transform = item->GetTransform();
    // Scale and position are reset so that the item starts at the grid's own origin and size,
    // whatever the template had.
    transform.SetLocalScale({1, 1, 1});
    transform.SetLocalPosition({0, 0, 0});
    return item;
}

engine::Handle<GameLogic::Creature> CSGUIEntityBufferListenerBase::FollowedCreature() const {
    return GameLogic::EntityManager::FindInWorld(m_handle);
}

void CSGUIEntityBufferListenerBase::CallClick() const {
    // The callback is copied first, because it may call Clear or SetTarget and so replace the
    // stored one while it is still running.
    const OnBuffClick click = m_buffClick;
    if (click) {
        click(0, 0, 0);
    }
}

void ActiverBuffMinList::Describe(engine::Type<ActiverBuffMinList>& type) {
    type.Field("m_IteamPrefab", &ActiverBuffMinList::m_IteamPrefab, engine::Scripted())
        .Field("m_GridRoot", &ActiverBuffMinList::m_GridRoot, engine::Scripted())
        .Field("Buff_IconPath", &ActiverBuffMinList::Buff_IconPath, engine::Scripted());
}

void ActiverBuffMinList::SetTarget(std::int64_t handle, OnBuffClick click) {
    // The same target again keeps the icons, the registration and the earlier callback.
    if (handle == m_handle) {
        return;
    }
    CSGUIEntityBufferListenerBase::SetTarget(handle, std::move(click));
    ShowFollowedBuffs();
}

void ActiverBuffMinList::OnAddBuff(const Buff& buff) {
    const ConfigData::buffconfig* config = ShownConfig(buff);
    if (!config) {
        return;
    }
    // A buff added again replaces its icon rather than leaving the first one behind for good.
    OnRemoveBuff(buff);
    const engine::Handle<engine::Node> icon = NewItem(m_IteamPrefab, m_GridRoot);
    ShowIcon(*icon, Buff_IconPath, config->icon);
    m_BuffIteamDic[buff.buff_handle] = icon;
    if (const engine::Handle<engine::Button> button =
            icon->GetComponentInChildren<engine::Button>(engine::Inactive::Include)) {
        button->Clicked().Add({this, &ActiverBuffMinList::OnIconClick});
    }
}

void ActiverBuffMinList::OnRemoveBuff(const Buff& buff) {
    const auto found = m_BuffIteamDic.find(buff.buff_handle);
    if (found == m_BuffIteamDic.end()) {
        return;
    }
    engine::Destroy(found->second);
    m_BuffIteamDic.erase(found);
}

void ActiverBuffMinList::OnClearBuff(bool /*isEntityRemoved*/) {
    // The map is emptied before the icons are destroyed, so it never holds a handle to a destroyed
    // icon.
    for (const auto& [handle, icon] : std::exchange(m_BuffIteamDic, {})) {
        engine::Destroy(icon);
    }
}

void BuffItemShowList::Describe(engine::Type<BuffItemShowList>& type) {
    type.Field("m_IteamPrefab", &BuffItemShowList::m_IteamPrefab, engine::Scripted())
        .Field("m_GridRoot", &BuffItemShowList::m_GridRoot, engine::Scripted())
        .Field("Buff_IconPath", &BuffItemShowList::Buff_IconPath, engine::Scripted());
}

void BuffItemShowList::SetTarget(std::int64_t handle, OnBuffClick click) {
    if (handle == m_handle) {
        return;
    }
    CSGUIEntityBufferListenerBase::SetTarget(handle, std::move(click));
    ShowFollowedBuffs();
}

// Adds to what is shown without clearing it first; a null list does nothing.
void BuffItemShowList::OnInitBuff(const BuffList* buffs) {
    if (buffs) {
        AddBuffs(*buffs);
    }
}

void BuffItemShowList::OnAddBuff(const Buff& buff) {
    const ConfigData::buffconfig* config = ShownConfig(buff);
    if (!config) {
        return;
    }
    // A buff added again replaces its row, so that no row outlives its buff and the grid keeps its height.
    if (const auto old = m_BuffIteamDic.find(buff.buff_handle); old != m_BuffIteamDic.end()) {
        // The old row is taken out here and not through OnRemoveBuff, which would tell the owner
        // that the list is empty when the replaced row is the only one.
        DestroyRow(old->second);
        m_BuffIteamDic.erase(old);
    }
    const engine::Handle<engine::Node> row = NewItem(m_IteamPrefab, m_GridRoot);
    m_BuffIteamDic[buff.buff_handle] = row;
    engine::Shared<const Buff> shared = engine::ShareOf(buff);
    // A buff that no shared pointer owns gives null from ShareOf. It is then copied, so that
    // FrameStep does not read a buff that has gone.
    m_BuffData[buff.buff_handle] = shared ? shared : engine::MakeShared<const Buff>(buff);
    SetIteamData(*row, buff, *config);
    GrowGrid(1);
}

void BuffItemShowList::OnUpdateBuff(const Buff& buff) {
    const auto found = m_BuffIteamDic.find(buff.buff_handle);
    if (found == m_BuffIteamDic.end()) {
        // A buff without a row, such as one left out for having no icon, is not added by an
        // update.
        return;
    }
    engine::Shared<const Buff> shared = engine::ShareOf(buff);
    // The stored data is replaced even when no config is found, so the countdown follows the new
    // buff.
    m_BuffData[buff.buff_handle] = shared ? shared : engine::MakeShared<const Buff>(buff);
    if (const ConfigData::buffconfig* config = ConfigData::BufferModel::Instance().GetBuffer(buff.id)) {
        SetIteamData(*found->second, buff, *config);
    }
}

void BuffItemShowList::OnRemoveBuff(const Buff& buff) {
    const auto found = m_BuffIteamDic.find(buff.buff_handle);
    if (found == m_BuffIteamDic.end()) {
        return;
    }
    DestroyRow(found->second);
    m_BuffIteamDic.erase(found);
    m_BuffData.erase(buff.buff_handle);
    if (m_BuffIteamDic.empty()) {
        // The owner learns that the list has become empty.
        CallClick();
    }
}

// Unlike the removal of the last buff, clearing does not call the owner back, so a change of
// target does not look like a list that ran empty.
void BuffItemShowList::OnClearBuff(bool /*isEntityRemoved*/) {
    m_BuffData.clear();
    for (const auto& [handle, row] : std::exchange(m_BuffIteamDic, {})) {
        DestroyRow(row);
    }
}

void BuffItemShowList::DestroyRow(const engine::Handle<engine::Node>& row) const {
    engine::Destroy(row);
    // Each row destroyed takes back the height that OnAddBuff gave, so three rows added and then
    // removed leave the grid at its first height.
    GrowGrid(-1);
}

void BuffItemShowList::GrowGrid(float rows) const {
    if (m_GridRoot) {
        m_GridRoot->SetSize(engine::RectAxis::Vertical, m_GridRoot->Size().y + rows * kRowHeight);
    }
}

void BuffItemShowList::FrameStep() {
    for (const auto& [handle, row] : m_BuffIteamDic) {
        const auto data = m_BuffData.find(handle);
        // Rows whose node has gone and rows without stored data are passed over.
        if (row && data != m_BuffData.end()) {
            SetIteamTime(*row, data->second->GetRemainTime());
        }
    }
}

void BuffItemShowList::SetIteamData(engine::Node& row, const Buff& entry,
                                    const ConfigData::buffconfig& config) const {
    if (const engine::Handle<engine::Node> icon = row.FindChild("BuffIcon")) {
        ShowIcon(*icon, Buff_IconPath, config.icon);
    }
    SetLabel(row, "BuffName", config.name);
    // The label named BuffLevel shows the layer count, put into a translated format, and not the
    // buff's level.
    SetLabel(row, "BuffLevel",
             engine::Format(GameCore::Language::Get(kLayerCountKey), static_cast<int>(entry.layer)));
    SetIteamTime(row, entry.GetRemainTime());
    // With layer 0 there are no parameters to look up. BuffDescription would log an error, so the
    // description label is left as it is.
    if (entry.layer != 0) {
        SetLabel(row, "BuffDec", BuffDescription(entry, config));
    }
}

std::string BuffItemShowList::FormatRemainTime(float seconds) {
    // A negative time means that the buff has no limit.
    if (seconds < 0) {
        return GameCore::Language::Get(kNoTimeLimit);
    }
    const std::int64_t whole = engine::Truncate<std::int64_t>(seconds);
    // 3725.9 seconds are cut to 3725 and give "01:02:05". Hours are not wrapped into days: 360000
    // seconds give "100:00:00".
    return engine::Format("{0}:{1}:{2}", Padded(whole / 3600), Padded(whole % 3600 / 60), Padded(whole % 60));
}

void BuffItemShowList::SetIteamTime(engine::Node& row, float seconds) {
    SetLabel(row, "BuffTime", FormatRemainTime(seconds));
}

}  // namespace CSGUI
