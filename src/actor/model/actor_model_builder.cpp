/*
 * Builds a character model from one body slot and a list of part slots, and keeps the parts
 * attached when the body changes. A body request goes through StartLoadSlot to OnMainAssetLoad,
 * which activates the slot, moves the surviving parts over, starts the waiting ones and then tells
 * the owner. Part requests end in OnAttachmentLoaded in the same way, but need a ready body first,
 * because their hard points are looked up on it. Until then they wait in m_waitForBodyLoading,
 * which keeps a body request at its front. Finish handlers can run inside a load call, so state is
 * set before a load starts and lists are copied before they are walked.
 */
#include "actor/model/actor_model_builder.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace ActorSystem {

REGISTER_CLASS(ActorModelBuilder, engine::Component);

namespace {

constexpr const char* kBodyKey = "BODY";

}  // namespace

ActorModelBuilder::ActorModelBuilder() = default;
ActorModelBuilder::~ActorModelBuilder() = default;

void ActorModelBuilder::DidWake() {}

// Parts go before the body, since they can hang from its nodes.
void ActorModelBuilder::WillDestroy() {
    for (AttachmentSlot* slot : Slots()) {
        if (slot != _mainSlot.get()) {
            slot->Destroy();
        }
    }
    if (_mainSlot) {
        _mainSlot->Destroy();
    }
}

// Either delegate may be empty: both are invoked through CallIfSet.
void ActorModelBuilder::SetCallbacks(OnAttachmentSlotLoadFinish body, OnAttachmentSlotLoadFinish part) {
    onMainAssetLoad = std::move(body);
    onAttachmentLoad = std::move(part);
}

// Returns a snapshot of the parts without the body, so callers treat _mainSlot separately. The
// pointers stay good when the list grows, because each slot is its own heap object, but a slot
// added during a walk is not visited.
std::vector<AttachmentSlot*> ActorModelBuilder::Slots() const {
    std::vector<AttachmentSlot*> slots;
    slots.reserve(_attachments.size());
    for (const auto& [key, slot] : _attachments) {
        slots.push_back(slot.get());
    }
    return slots;
}

AttachmentSlot* ActorModelBuilder::FindSlot(const std::string& key) const {
    for (const auto& [name, slot] : _attachments) {
        if (name == key) {
            return slot.get();
        }
    }
    return nullptr;
}

AttachmentSlot* ActorModelBuilder::GetAttachment(eBodyParts name) const {
    return FindSlot(GetPartName(name));
}

// The slot takes the builder's settings as they are now. That is how a layer, LOD or preload flag
// set before any model exists reaches slots made later.
std::unique_ptr<AttachmentSlot> ActorModelBuilder::MakeSlot(eBodyParts part, const std::string& key,
                                                            OnAttachmentSlotLoad cb) {
    return std::make_unique<AttachmentSlot>(this, std::move(cb), part, key, mIsRenderEnable, m_RendererLayer,
                                            m_rendererLOD, m_preloadExtendAnimations);
}

AttachmentSlot& ActorModelBuilder::SlotFor(eBodyParts part, const std::string& key) {
    if (AttachmentSlot* slot = FindSlot(key)) {
        return *slot;
    }
    // Slots keep their place in the list, and their address, for the builder's life.
    _attachments.emplace_back(key, MakeSlot(part, key, {this, &ActorModelBuilder::OnAttachmentLoaded}));
    return *_attachments.back().second;
}

// Stricter than isMainSlotReady: a loaded body whose node is switched off is ready, yet fails
// here.
bool ActorModelBuilder::isMainSlotVaild() const {
    return _mainSlot && _mainSlot->IsGameObjectReady() && _mainSlot->gameObject() &&
           _mainSlot->gameObject()->ActiveSelf();
}

bool ActorModelBuilder::isMainSlotReady() const {
    return _mainSlot && _mainSlot->IsGameObjectReady();
}

// The body is not in the part list, so its key is matched first. A result of 0 stands for no slot
// under that key.
int ActorModelBuilder::GetAttachmentID(const std::string& key) const {
    const AttachmentSlot* slot = key == kBodyKey ? _mainSlot.get() : FindSlot(key);
    return slot ? slot->GetID() : 0;
}

void ActorModelBuilder::LoadMainAsset(int id, bool queueLoad) {
    if (const ConfigData::charModelInfo* row = GetBodyConfig(id)) {
        LoadMainAsset(*row, queueLoad);
    } else {
        engine::LogError("LoadMainAsset No Config Defined body {0}", id);
    }
}

// The row's address is kept in _mainConfig and read again when the load finishes, so the row must
// outlive the load. A row without an asset bundle name is ignored and leaves the current body as
// it is.
void ActorModelBuilder::LoadMainAsset(const ConfigData::charModelInfo& config, bool queueLoad) {
    if (config.GetABName().empty()) {
        return;
    }
    // Only the id is queued, and the flush looks the row up again by that id. A newer body
    // replaces an older one and goes ahead of the parts: with part 5 waiting, asking for bodies 7
    // and then 8 gives [7, 5] and then [8, 5].
    if (queueLoad) {
        const WaitForBodyLoading request{eBodyParts::BODY, config.GetID()};
        if (m_waitForBodyLoading.empty()) {
            m_waitForBodyLoading.push_back(request);
        } else if (m_waitForBodyLoading.front().bodyPart == eBodyParts::BODY) {
            m_waitForBodyLoading.front() = request;
        } else {
            m_waitForBodyLoading.insert(m_waitForBodyLoading.begin(), request);
        }
        return;
    }
    // Set before StartLoadSlot, which may finish at once and clear the flag in OnMainAssetLoad;
    // set afterwards, it would stay true and hold back every later part.
    m_isLoadingMainBody = true;
    // Hidden parts are not carried over to the next body.
    for (AttachmentSlot* slot : Slots()) {
        if (slot->State() == AttachmentState::eHide) {
            slot->MarkRemoved();
        }
    }
    if (!_mainSlot) {
        _mainSlot = MakeSlot(eBodyParts::BODY, kBodyKey, {this, &ActorModelBuilder::OnMainAssetLoad});
        _mainSlot->enableLoadingEffect = true;
    }
    // Must precede StartLoadSlot too: an immediate finish reads the row in LoadAddComponents.
    _mainConfig = &config;
    StartLoadSlot(config, *_mainSlot);
}

// Loads only when needed, by slot state and id. If an active slot shows id 5, asking for 5 just
// runs the finish handler again, while asking for 6 starts a load. Asking for the id already being
// loaded does nothing, since that load will report by itself.
void ActorModelBuilder::StartLoadSlot(const ConfigData::IAttachment& config, AttachmentSlot& slot) {
    // A slot without a row never counts as the same, whatever its id reads.
    const bool same = slot.Config() && slot.GetID() == config.GetID();
    const auto finish_again = [&] {
        if (&slot == _mainSlot.get()) {
            OnMainAssetLoad(slot);
        } else {
            OnAttachmentLoaded(slot);
        }
    };
    switch (slot.State()) {
        case AttachmentState::eLoading:
            if (!same) {
                slot.CleanupLoading(true);
                slot.StartLoad(&config);
            }
            break;
        case AttachmentState::eLoadFinish:
            if (same) {
                finish_again();
            } else {
                slot.CleanupLoading(true);
                slot.StartLoad(&config);
            }
            break;
        // Unlike the two cases above, another id starts here without CleanupLoading.
        case AttachmentState::eActive:
            if (same) {
                finish_again();
            } else {
                slot.StartLoad(&config);
            }
            break;
        // In the remaining states even the same id is loaded again.
        default:
            slot.StartLoad(&config);
            break;
    }
}

// Passing false for queueLoad does not promise an immediate load: without a ready body, or while
// one is loading, the request is queued all the same. Each part has one entry, so asking for id 3
// and then 4 leaves only 4, in the place 3 had.
void ActorModelBuilder::LoadAttachment(eBodyParts part, int id, bool queueLoad) {
    if (!queueLoad && _mainSlot && !m_isLoadingMainBody && _mainSlot->IsGameObjectReady()) {
        LoadAttachmentNow(part, GetPartName(part), id);
        return;
    }
    const auto queued = std::ranges::find(m_waitForBodyLoading, part, &WaitForBodyLoading::bodyPart);
    if (queued != m_waitForBodyLoading.end()) {
        queued->id = id;
    } else {
        m_waitForBodyLoading.push_back({part, id});
    }
}

void ActorModelBuilder::LoadAttachmentNow(eBodyParts part, const std::string& key, int id) {
    const ConfigData::attachmentInfo* row = GetAttachmentConfig(key, id);
    if (!row) {
        engine::LogWarning("LoadMainAsset No Config Defined {0} : {1}", key, id);
        return;
    }
    const std::string point = row->GetHPName().value_or("");
    engine::Handle<engine::Transform> node;
    // Only the existence of the point matters here; the node found is not used. Checking before
    // SlotFor means a failed request creates no slot and leaves the part already shown untouched.
    if (!GetHardPoint(point, node, true, false)) {
        engine::LogWarning("Componet ID:{0} Not Found Hang Point {1} in Mainbody:{2}", static_cast<int>(part),
                           point, _mainSlot ? _mainSlot->GetID() : 0);
        return;
    }
    StartLoadSlot(*row, SlotFor(part, key));
}

// Handles either the body or the parts in one call. When a body is in front, the parts stay queued
// until OnMainAssetLoad starts them. With parts alone and no ready body, nothing happens and the
// queue is kept.
void ActorModelBuilder::FlushLoadQueue() {
    if (m_waitForBodyLoading.empty()) {
        return;
    }
    if (m_waitForBodyLoading.front().bodyPart == eBodyParts::BODY) {
        // The id is copied and the entry erased before the load, because a load that finishes at
        // once walks this same queue in StartQueuedParts.
        const int id = m_waitForBodyLoading.front().id;
        m_waitForBodyLoading.erase(m_waitForBodyLoading.begin());
        LoadMainAsset(id, false);
        return;
    }
    if (_mainSlot && !m_isLoadingMainBody && _mainSlot->IsGameObjectReady()) {
        // A load may finish, and queue more, inside the walk: walk a copy.
        const std::vector<WaitForBodyLoading> queued = std::exchange(m_waitForBodyLoading, {});
        for (const WaitForBodyLoading& request : queued) {
            LoadAttachment(request.bodyPart, request.id, false);
        }
    }
}

void ActorModelBuilder::StartQueuedParts() {
    // A body request that arrived meanwhile stays queued for the next flush.
    std::vector<WaitForBodyLoading> parts;
    std::vector<WaitForBodyLoading> bodies;
    for (const WaitForBodyLoading& request : m_waitForBodyLoading) {
        (request.bodyPart == eBodyParts::BODY ? bodies : parts).push_back(request);
    }
    // The queue is replaced before the parts start, as LoadAttachment may add to it again. For a
    // queue of body 9 and part 3, body 9 stays and part 3 is loaded.
    m_waitForBodyLoading = std::move(bodies);
    for (const WaitForBodyLoading& request : parts) {
        LoadAttachment(request.bodyPart, request.id, false);
    }
}

void ActorModelBuilder::OnMainAssetLoad(AttachmentSlot& slot) {
    // Cleared before the error check, so a failed body load does not block later parts. It also
    // has to be false before StartQueuedParts, or LoadAttachment would put every part back in the
    // queue.
    m_isLoadingMainBody = false;
    if (slot.HasError()) {
        return;
    }
    if (slot.IsLoading()) {
        engine::LogError("slot != eLoading {0}", slot.BodyPartName);
        return;
    }
    // Starting parts below can run the owner's callbacks, which may recycle the builder and
    // destroy this slot. The handle tells whether the slot is still there before it is passed on.
    const engine::Handle<AttachmentSlot> alive(&slot);
    // As the slot's last load left it: asked again for what it shows, the body reports its model anew, so
    // that an owner that went back to it (a player's actor changing builders) adopts it again.
    const bool new_model = slot.NeedLoadModel();
    slot.MarkActive({this, &ActorModelBuilder::ReparentBody});
    slot.BindMeshToBone(*this);
    SetupAttachmentGroup(slot);
    // Replaced only after MarkActive, so that ReparentBody, called from there, still finds the old
    // body in _mainAsset and can unbind skins from it.
    if (new_model) {
        _mainAsset = slot.gameObject();
    }
    StartQueuedParts();
    LoadAddComponents();
    if (alive) {
        onMainAssetLoad.CallIfSet(slot, new_model);
    }
}

// Carries the parts over to the new body. Common parts are removed, because LoadAddComponents
// starts the new body's own set. Parts whose hard point is among the row's drop nodes are removed
// as well: with "A" as the only drop node, a part on "A" goes and one on "B" moves to the new "B".
void ActorModelBuilder::ReparentBody(AttachmentSlot& body) {
    const ConfigData::IAttachment* row = body.Config();
    const std::span<const std::string> drops = row ? row->GetDropNodes() : std::span<const std::string>();
    for (AttachmentSlot* slot : Slots()) {
        if (slot == &body || slot->State() == AttachmentState::eNone ||
            slot->State() == AttachmentState::eInActive || !slot->IsGameObjectReady()) {
            continue;
        }
        const std::string point = slot->GetHPName().value_or("");
        if (slot->BodyPartID == eBodyParts::COMMON ||
            (!point.empty() && std::ranges::find(drops, point) != drops.end())) {
            slot->MarkRemoved();
            continue;
        }
        // The part keeps its local placement, so it sits on the new point as it sat on the old
        // one.
        engine::Handle<engine::Transform> node;
        if (!point.empty() && GetHardPoint(point, node, true, true) && node && slot->gameObject()) {
            slot->gameObject()->GetTransform().SetParent(node, engine::Placement::KeepLocal);
        }
        // A skin on the old body's bones would stay with that body, into the pool.
        if (_mainAsset) {
            slot->UnbindMeshFrom(*_mainAsset);
        }
        // Comes after the unbinding, so the skin ends up on the new body's bones.
        slot->BindMeshToBone(*this);
    }
}

void ActorModelBuilder::LoadAddComponents() {
    if (!_mainConfig) {
        return;
    }
    const std::span<const int> components = _mainConfig->GetComponents();
    for (std::size_t index = 0; index < components.size(); ++index) {
        const ConfigData::attachmentInfo* row = GetCommonConfig(components[index]);
        if (!row) {
            engine::LogWarning("LoadCommonAsset No Config Defined  : {0}", components[index]);
            return;
        }
        // The key is built from the position in the list, not the id, so the next body reuses the
        // slots: two components take the suffixes _0 and _1 for every body.
        const std::string key = GetPartName(eBodyParts::COMMON) + "_" + std::to_string(index);
        StartLoadSlot(*row, SlotFor(eBodyParts::COMMON, key));
    }
}

// The part counterpart of OnMainAssetLoad. It passes MarkActive no reparenting delegate, since
// only a body change moves other slots. The owner is called last, when the part is active and
// bound.
void ActorModelBuilder::OnAttachmentLoaded(AttachmentSlot& slot) {
    if (slot.HasError()) {
        return;
    }
    if (slot.IsLoading()) {
        engine::LogError("slot != eLoading {0}", slot.BodyPartName);
        return;
    }
    const bool changeSkeleton = slot.NeedLoadModel();
    slot.MarkActive({});
    if (changeSkeleton) {
        SetupAttachmentGroup(slot);
    }
    slot.BindMeshToBone(*this);
    onAttachmentLoad.CallIfSet(slot, changeSkeleton);
}

// Fills in only what the model's own behavior leaves unset, so values already on the asset win.
void ActorModelBuilder::SetupAttachmentGroup(AttachmentSlot& slot) {
    AttachmentBehavior* part = slot.attachmentBehavior().Get();
    if (!part) {
        return;
    }
    if (part->IsRenderBody == eRenderBody::eNone && IsTagRenderBody(slot.BodyPartName)) {
        part->IsRenderBody = eRenderBody::eBody;
    }
    if (part->BodyPartID == eBodyParts::UNKNOWN) {
        part->BodyPartID = slot.BodyPartID;
    }
}

// Works on all three stages a part can be in: queued, loading and shown. The queue entry goes
// first, otherwise a later flush would bring the part back. The slot itself stays in the list for
// the next load of that key.
void ActorModelBuilder::RemoveAttachment(const std::string& key) {
    const eBodyParts part = GetPartEnum(key);
    if (const auto queued = std::ranges::find(m_waitForBodyLoading, part, &WaitForBodyLoading::bodyPart);
        queued != m_waitForBodyLoading.end()) {
        m_waitForBodyLoading.erase(queued);
    }
    AttachmentSlot* slot = FindSlot(key);
    if (!slot) {
        return;
    }
    slot->CleanupLoading(true);
    if (slot->IsGameObjectReady() && slot->gameObject() != _mainAsset) {
        slot->MarkRemoved();
    }
}

// Looks on the body first and, with findAll, then among the children of the builder's own node.
// The output is cleared at the start, so a caller's old handle does not survive when there is no
// body slot.
bool ActorModelBuilder::GetHardPoint(const std::string& key, engine::Handle<engine::Transform>& node,
                                     bool findAll, bool /*logError*/) {
    node = {};
    if (!_mainSlot) {
        return false;
    }
    if (_mainSlot->GetHardPoint(key, node, findAll, false)) {
        return true;
    }
    if (findAll) {
        node = GetTransform().FindChild(key);
        return static_cast<bool>(node);
    }
    return false;
}

engine::Handle<engine::Transform> ActorModelBuilder::FindNode(const std::string& name) const {
    return _mainAsset ? _mainAsset->GetTransform().FindChild(name) : engine::Handle<engine::Transform>();
}

// Affects only a part whose object is ready; hiding one during its first load has no effect.
void ActorModelBuilder::HideAttachment(bool hide, const std::string& key) {
    if (AttachmentSlot* slot = FindSlot(key); slot && slot->IsGameObjectReady()) {
        hide ? slot->MarkHide() : slot->MarkShow();
    }
}

void ActorModelBuilder::HideAllAttachment(bool hide) {
    for (AttachmentSlot* slot : Slots()) {
        if (slot->IsGameObjectReady()) {
            hide ? slot->MarkHide() : slot->MarkShow();
        }
    }
}

void ActorModelBuilder::HideAllAttachmentAndMainAttachment(bool hide) {
    if (_mainSlot) {
        hide ? _mainSlot->MarkHide() : _mainSlot->MarkShow();
    }
    HideAllAttachment(hide);
}

// The flags are not stored here, so a call without a body slot is lost.
void ActorModelBuilder::EnableShadow(bool cast, bool recv) {
    if (!_mainSlot) {
        return;
    }
    _mainSlot->EnableRunTimeShadow(cast, recv);
    for (AttachmentSlot* slot : Slots()) {
        slot->EnableRunTimeShadow(cast, recv);
    }
}

// The layer is stored before the body check, so a call that comes before any load still applies to
// the slots made later.
void ActorModelBuilder::SetMaskLayer(int layer) {
    m_RendererLayer = layer;
    if (!_mainSlot) {
        return;
    }
    _mainSlot->SetMaskLayer(layer);
    for (AttachmentSlot* slot : Slots()) {
        slot->SetMaskLayer(layer);
    }
}

void ActorModelBuilder::ShowEffect(EffectQuality quality) {
    if (!_mainSlot) {
        return;
    }
    _mainSlot->ShowEffect(quality);
    for (AttachmentSlot* slot : Slots()) {
        slot->ShowEffect(quality);
    }
}

// Reaches the body now and slots made later; part slots that already exist keep the flag they were
// made with.
void ActorModelBuilder::SetPreloadExtendAnimations(bool flag) {
    if (_mainSlot) {
        _mainSlot->SetPreloadExtendAnimations(flag);
    }
    m_preloadExtendAnimations = flag;
}

// The body is offered first. The parts come from a snapshot, so the callback may add slots, but it
// must not destroy any.
void ActorModelBuilder::FilterAttachment(eRenderBody groupid, const FilterCallback& cb) {
    if (_mainSlot && _mainSlot->IsRenderBody() == groupid) {
        cb(*_mainSlot);
    }
    for (AttachmentSlot* slot : Slots()) {
        if (slot->IsRenderBody() == groupid) {
            cb(*slot);
        }
    }
}

// Returns the builder to an empty state for reuse. Unlike RemoveAttachment, it frees the slots
// themselves, so pointers obtained from FindSlot or mainSlot are invalid afterwards. The layer,
// the LOD and the owner's callbacks are not reset.
void ActorModelBuilder::OnRecycle() {
    for (AttachmentSlot* slot : Slots()) {
        slot->Destroy();
    }
    _attachments.clear();
    m_waitForBodyLoading.clear();
    _mainAsset = {};
    if (_mainSlot) {
        _mainSlot->Destroy();
        _mainSlot.reset();
    }
    _mainConfig = nullptr;
    m_isLoadingMainBody = false;
    // This list holds plain pointers to slots, so it has to be emptied along with them.
    _ownAnimatorSlot.clear();
    for (const engine::Handle<engine::Node>& child : GetNode().Children()) {
        engine::Destroy(child);
    }
    mIsRenderEnable = true;
    _poseID = 0;
    _animationID = 0;
    _animationSpeed = 1;
    _runAnimatorIndex = 0;
}

}  // namespace ActorSystem
