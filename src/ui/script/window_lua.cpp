/*
 * Implements the window that a Lua table drives: it forwards life-cycle hooks to the table, gives
 * scripts indexed access to prefab parts and children, and runs showing and closing. Closing takes
 * two steps, as SetVisible or DestroySelf records in mCurrentCloseState what should happen and
 * CloseSelf carries it out, perhaps after an animation. Hiding moves the window out of view and
 * leaves its object active. From waking to destruction the window is registered in an id lookup
 * and as a listener for screen fitting, and both must be undone before it goes. The 3D variant
 * switches cameras instead when it has no transitions.
 */
#include "ui/script/window_lua.h"

#include "core/loop/msg_dispatcher.h"
#include "engine/anim/animator.h"
#include "engine/base/error.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/events/raycaster.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/sprites/sprite.h"
#include "engine/render/sprites/sprite_renderer.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "sound/sound_manager.h"
#include "ui/core/child_setters.h"
#include "ui/core/transitions.h"
#include "ui/images/sprite_animation.h"
#include "ui/script/device_auto_fit.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIWindowLua, CSGUIWindowBase);
REGISTER_CLASS(CSGUIWindowLua3DView, CSGUIWindowLua);

namespace {

// Shared by all windows: DidWake enters a window, WillDestroy takes it out, and GetObject reads
// it.
GameCore::ObjectLookup& sLookup() {
    return engine::Immortal<GameCore::ObjectLookup>();
}

template <class T>
const T* Entry(const std::vector<T>& entries, unsigned index) {
    // The unsigned index makes one comparison enough. With three entries, index 2 gives the last
    // one and 3 gives null; a -1 converted on the way in becomes the largest unsigned value and
    // gives null too. The pointer leads into the vector, so callers copy the entry at once.
    return index < entries.size() ? &entries[index] : nullptr;
}

/// The table's state is gone once the script host has shut down.
bool ScriptHostExists(const std::shared_ptr<Lua::IScriptStringKeyObject>& table) {
    // A wrapper that is still held doesn't prove that its Lua table exists, so both are tested,
    // the pointer first.
    return table && static_cast<bool>(table->GetLuaTable());
}

}  // namespace

// CallLuaEvent is a template, and each argument type is registered separately under the same name.
// An event with another argument type needs a line of its own here.
void CSGUIWindowLua::Describe(engine::Type<CSGUIWindowLua>& type) {
    type.Field("FullScreen", &CSGUIWindowLua::FullScreen, engine::Scripted())
        .Field("CanvasIndex", &CSGUIWindowLua::CanvasIndex, engine::Scripted())
        .Field("refAssetBundleName", &CSGUIWindowLua::refAssetBundleName, engine::Scripted())
        .Field("LuaEventName", &CSGUIWindowLua::LuaEventName, engine::Scripted())
        .Field("TransformPrefabArray", &CSGUIWindowLua::TransformPrefabArray)
        .Field("SpritePrefabArray", &CSGUIWindowLua::SpritePrefabArray)
        .Field("SpriteAnimationPrefabArray", &CSGUIWindowLua::SpriteAnimationPrefabArray)
        .Field("ChildAnimatorArray", &CSGUIWindowLua::ChildAnimatorArray)
        .Method("CallLuaFunction", &CSGUIWindowLua::CallLuaFunction)
        .Method<bool>("CallLuaEvent", &CSGUIWindowLua::CallLuaEvent<bool>)
        .Method<int>("CallLuaEvent", &CSGUIWindowLua::CallLuaEvent<int>)
        .Method<float>("CallLuaEvent", &CSGUIWindowLua::CallLuaEvent<float>)
        .Method<std::string>("CallLuaEvent", &CSGUIWindowLua::CallLuaEvent<std::string>)
        .Method<engine::Vector2>("CallLuaEvent", &CSGUIWindowLua::CallLuaEvent<engine::Vector2>)
        .Method("PlayPreloadSound", &CSGUIWindowLua::PlayPreloadSound)
        .Method("PlaySoundEffect", &CSGUIWindowLua::PlaySoundEffect);
}

engine::Handle<CSGUIWindowLua> CSGUIWindowLua::GetObject(int id) {
    // The lookup isn't limited to windows, so the cast decides: an id that belongs to another
    // class gives null, just as an empty result does.
    return dynamic_cast<CSGUIWindowLua*>(sLookup().Get(id).Get());
}

void CSGUIWindowLua::SetScriptObject(ScriptTable table) {
    // Held by shared pointer so that CallHook can keep the table alive during a call, even when
    // the window lets go of it meanwhile.
    _luaRefTable = std::make_shared<ScriptTable>(std::move(table));
}

void CSGUIWindowLua::UnBindLua() {
    // The member is emptied before Dispose runs. Code reached from Dispose therefore sees an
    // unbound window, and a second UnBindLua finds nothing to dispose of.
    if (const std::shared_ptr<ScriptTable> table = std::exchange(_luaRefTable, nullptr)) {
        table->Dispose();
    }
}

// Records which hooks the table wants, so that the others cost no call into Lua. The destroy
// argument is accepted but has no effect.
void CSGUIWindowLua::SetupMonoEvent(bool start, bool /*destroy*/, bool enable, bool disable) {
    _startEventFlag = start;
    _onEnableEventFlag = enable;
    _onDisableEventFlag = disable;
}

void CSGUIWindowLua::CallHook(bool wanted, std::string_view name) {
    // Hooks reach the table also while a close is pending.
    if (wanted && _luaRefTable) {
        // The hook may unbind or replace the table from inside the call. This copy keeps the
        // wrapper alive until Call returns.
        const std::shared_ptr<ScriptTable> table = _luaRefTable;
        table->Call(name);
    }
}

void CSGUIWindowLua::DidWake() {
    sLookup().OnAwake(*this);
    RegisterFitScreenEvent();
}

void CSGUIWindowLua::DidDisable() {
    // Objects are also disabled during shutdown, when the Lua state may be gone already. CallHook
    // tests just the pointer, so the stronger test is made here.
    if (ScriptHostExists(_luaRefTable)) {
        CallHook(_onDisableEventFlag, keyOnDisableEvent);
    }
}

void CSGUIWindowLua::WillDestroy() {
    // The listener is bound to the raw `this`. Left registered, it would be called on a destroyed
    // window at the next screen fitting.
    UnRegisterFitScreenEvent();
    sLookup().OnDestroy(*this);
    TransformPrefabArray.clear();
    SpritePrefabArray.clear();
    CSGUIWindowBase::WillDestroy();
    if (!_luaRefTable) {
        return;
    }
    // A table whose Lua state is gone is not disposed of, as there is nothing left to release it
    // in. The message below is sent in either case, but not for a window that had no table.
    if (ScriptHostExists(_luaRefTable)) {
        UnBindLua();
    }
    GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::EVT_UI_WINDOW_DESTROY);
}

engine::CanvasGroup& CSGUIWindowLua::CanvasGroup() {
    // Despite its name the flag means "already looked for", not "present". The first call
    // remembers how a group found on the object was set, and it must do so before SetVisible
    // changes that setting.
    if (!m_hasCanvasGroup) {
        m_hasCanvasGroup = true;
        m_canvasGroup = GetNode().GetComponent<engine::CanvasGroup>();
        if (m_canvasGroup) {
            m_wasCanvasGroupBlocksRaycasts = m_canvasGroup->BlocksRaycasts();
        }
    }
    // Tested apart from the flag, so a group is added when none was found, and again if the known
    // one has since been destroyed. The remembered setting stays as it was.
    if (!m_canvasGroup) {
        m_canvasGroup = GetNode().AddComponent<engine::CanvasGroup>();
    }
    return *m_canvasGroup;
}

void CSGUIWindowLua::SetVisible(bool visible) {
    // Besides saving work, this keeps a repeated call from restarting an animation or changing the
    // close state.
    if (visible == mIsVisible) {
        return;
    }
    // A close that is still running would otherwise finish later and act on a window that has just
    // been shown again.
    if (IsKilling()) {
        CancelKillSelf();
    }
    mIsVisible = visible;
    engine::CanvasGroup& group = CanvasGroup();
    if (visible) {
        // Restores the remembered setting instead of plain true. A group that let touches through
        // from the start has false remembered, so it still lets them through after being hidden
        // and shown.
        group.SetBlocksRaycasts(m_wasCanvasGroupBlocksRaycasts);
        // mIsVisibleCull says whether the offset is applied at the moment. CloseSelf subtracts
        // OUT_OF_VIEW_3D and sets it; here the same offset is added back, so a window at x = 5
        // returns to x = 5. If the close was cancelled before CloseSelf ran, the flag is false and
        // the position stays untouched.
        if (mIsVisibleCull) {
            mIsVisibleCull = false;
            GetTransform().SetLocalPosition(GetTransform().LocalPosition() + OUT_OF_VIEW_3D);
        }
        // Clears the pending close, so a CloseSelf that still arrives falls into the eNone case
        // and does nothing.
        mCurrentCloseState = WindowCloseFlag::eNone;
        DoShowAnimation();
    } else {
        group.SetBlocksRaycasts(false);
        // Must be set before CloseSelf, which chooses its action by this value. With a
        // WindowKillTime of 0 that happens right here, without an animation.
        mCurrentCloseState = WindowCloseFlag::eVisible;
        if (WindowKillTime > 0) {
            DoCloseAnimation();
        } else {
            CloseSelf();
        }
    }
    // Takes effect just when showing, since DoFitScreenActon leaves hidden windows alone. It makes
    // up for any fitting missed while the window was hidden.
    DoFitScreenActon();
}

void CSGUIWindowLua::CloseSelf() {
    switch (mCurrentCloseState) {
        case WindowCloseFlag::eVisible:
            WindowAnimation = WindowBehaviorState::eHide;
            // Guards against subtracting the offset twice. SetVisible adds it back once, so a
            // second shift would leave the window displaced.
            if (!mIsVisibleCull) {
                mIsVisibleCull = true;
                GetTransform().SetLocalPosition(GetTransform().LocalPosition() - OUT_OF_VIEW_3D);
            }
            break;
        case WindowCloseFlag::eActive:
            WindowAnimation = WindowBehaviorState::eHide;
            GetNode().SetActive(false);
            break;
        case WindowCloseFlag::eDestroy:
            engine::Destroy(&GetNode());
            break;
        case WindowCloseFlag::eNone:
            break;
    }
}

void CSGUIWindowLua::SetActive(bool active) {
    if (active == GetNode().ActiveSelf()) {
        return;
    }
    if (IsKilling()) {
        CancelKillSelf();
    }
    GetNode().SetActive(active);
}

void CSGUIWindowLua::DestroySelf() {
    // During a running close this merely changes what CloseSelf will do at its end, so the
    // animation can play out and the object is destroyed after it. Otherwise the object goes at
    // once, and callers must not use the window after this returns.
    if (IsKilling()) {
        mCurrentCloseState = WindowCloseFlag::eDestroy;
    } else {
        engine::DestroyNow(&GetNode());
    }
}

engine::Handle<engine::Transform> CSGUIWindowLua::GetPrefabTransform(unsigned index) const {
    const engine::Handle<engine::Transform>* entry = Entry(TransformPrefabArray, index);
    // Null covers both an index past the end and an entry left empty; callers can't tell the two
    // apart.
    return entry ? *entry : nullptr;
}

engine::Handle<engine::RectTransform> CSGUIWindowLua::GetPrefabRectTransform(unsigned index) const {
    const engine::Handle<engine::Transform> entry = GetPrefabTransform(index);
    // An entry that is a plain transform gives null as well, which makes InstantiatePrefab refuse
    // it.
    return entry ? dynamic_cast<engine::RectTransform*>(entry.Get()) : nullptr;
}

engine::Handle<engine::Node> CSGUIWindowLua::GetPrefabGameObject(unsigned index) const {
    const engine::Handle<engine::Transform> entry = GetPrefabTransform(index);
    return entry ? engine::Handle(&entry->GetNode()) : nullptr;
}

engine::Shared<engine::Sprite> CSGUIWindowLua::GetPrefabSprite(unsigned index) const {
    const engine::Shared<engine::Sprite>* entry = Entry(SpritePrefabArray, index);
    return entry ? *entry : nullptr;
}

// Both indices count in TransformPrefabArray: child 2 with parent 0 clones entry 2 and puts the
// copy under entry 0. If either is missing or no RectTransform, nothing is created.
engine::Handle<engine::Node> CSGUIWindowLua::InstantiatePrefab(unsigned child_index, unsigned parent_index) {
    const engine::Handle<engine::RectTransform> part = GetPrefabRectTransform(child_index);
    const engine::Handle<engine::RectTransform> parent = GetPrefabRectTransform(parent_index);
    if (!part || !parent) {
        return nullptr;
    }
    return engine::Clone(part->GetNode(), &parent->GetNode());
}

void CSGUIWindowLua::SetImageSpriteFromPrefab(engine::Image& image, unsigned sprite_index, bool native_size) {
    // An index without a sprite hands a null override to the image instead of leaving the previous
    // one. The size is set afterwards, so that it follows the new sprite.
    image.SetOverrideSprite(GetPrefabSprite(sprite_index));
    if (native_size) {
        image.SetNativeSize();
    }
}

void CSGUIWindowLua::FindAndSetImageSpriteFromPrefab(std::string_view path, unsigned sprite_index,
                                                     bool native_size) {
    const engine::Handle<engine::Image> image = GetImage(path);
    SetImageSpriteFromPrefab(*image, sprite_index, native_size);
}

engine::Image& CSGUIWindowLua::ChildImage(int index) const {
    engine::Node& child = GetChildTransform(index)->GetNode();
    return engine::Require(child.GetComponent<engine::Image>(), child);
}

void CSGUIWindowLua::SetChildSprite(int index, engine::Shared<engine::Sprite> sprite, bool native_size) {
    engine::Image& image = ChildImage(index);
    image.SetOverrideSprite(std::move(sprite));
    if (native_size) {
        image.SetNativeSize();
    }
}

void CSGUIWindowLua::SetChildSpriteByPrefabIndex(int index, int sprite_index, bool native_size) {
    // Uses engine::At and not the lenient Entry, so the rule of null for a bad index doesn't hold
    // here as it does in SetImageSpriteFromPrefab.
    SetChildSprite(index, engine::At(SpritePrefabArray, sprite_index), native_size);
}

void CSGUIWindowLua::SetChildImageSprite(int index, unsigned sprite_index, bool native_size) {
    const engine::Handle<engine::Transform> child = GetChildTransform(index);
    const engine::Shared<engine::Sprite> sprite = GetPrefabSprite(sprite_index);
    // Unlike the setters above, this one quietly leaves the image alone when the child or the
    // sprite is missing. It also sets the sprite itself, not the override.
    if (!child || !sprite) {
        return;
    }
    engine::Image& image = engine::Require(child->GetNode().GetComponent<engine::Image>(), child->GetNode());
    image.SetSprite(sprite);
    if (native_size) {
        image.SetNativeSize();
    }
}

void CSGUIWindowLua::SetChildSpriteRenderByIndex(int index, int sprite_index) {
    const engine::Shared<engine::Sprite>& sprite = engine::At(SpritePrefabArray, sprite_index);
    engine::Node& child = GetChildTransform(index)->GetNode();
    engine::Require(child.GetComponent<engine::SpriteRenderer>(), child).SetSprite(sprite);
}

void CSGUIWindowLua::SetChildSpriteAnimationPrefabIndex(int index, int animation_index, bool loop) {
    const auto player = GetChildTransform(index)->GetNode().GetComponent<SpriteAnimationPlayer>();
    // A child without a player is skipped before the animation index is looked at, so a wrong
    // index goes unnoticed there.
    if (!player) {
        return;
    }
    const engine::Shared<SpriteAnimation>& animation =
        engine::At(SpriteAnimationPrefabArray, animation_index);
    if (!animation) {
        throw engine::NullError("{0}: sprite animation {1} is empty", GetNode().Name(), animation_index);
    }
    player->PlayAnimation(animation);
    // The flag belongs to the shared animation, not to the player. Another player given the same
    // entry sees the value last set here.
    animation->loop = loop;
}

void CSGUIWindowLua::StopChildSpriteAnimation(int index) {
    if (const auto player = GetChildTransform(index)->GetNode().GetComponent<SpriteAnimationPlayer>()) {
        player->DisableVisible();
    }
}

void CSGUIWindowLua::SetChildAnimator(int index, int state_id) {
    // The parameters of the actors' state machines, which interface animators share.
    constexpr engine::AnimatorId kBreak = "tBreak";
    constexpr engine::AnimatorId kStateId = "nStateID";
    const engine::Handle<engine::Animator>& animator = engine::At(ChildAnimatorArray, index);
    if (!animator) {
        throw engine::NullError("{0}: animator {1} is empty", GetNode().Name(), index);
    }
    animator->SetEnabled(true);
    // Asking for the same state twice leaves the number unchanged; the trigger is what makes the
    // second request noticeable to the state machine.
    animator->SetTrigger(kBreak);
    animator->SetInt(kStateId, state_id);
}

engine::Handle<CSGUIWindowLua> CSGUIWindowLua::GetChildWindowLua(int index) const {
    return GetChildTransform(index)->GetNode().GetComponent<CSGUIWindowLua>();
}

void CSGUIWindowLua::SetChildListDataProp(int index, const Lua::DataPropArray& props, int extra) {
    engine::Node& child = GetChildTransform(index)->GetNode();
    // The child is found by interface, so any component that implements IListDataPropSetter can
    // take the data, whatever kind of list it is.
    engine::Require(child.GetComponent<IListDataPropSetter>(), child).SetListDataPropItem(props, extra);
}

std::uint32_t CSGUIWindowLua::StartTimer(float interval, std::uint32_t count,
                                         GameCore::TimerComponent::TimeDelegate callback) {
    // The timer component is added on first use, so windows without timers carry none. StopTimer
    // and StopAllTimers therefore accept that it doesn't exist; the id returned here is what
    // StopTimer expects.
    if (!mTimerObject) {
        mTimerObject = GetNode().AddComponent<GameCore::TimerComponent>();
    }
    return mTimerObject->StartTimer(interval, count, std::move(callback));
}

void CSGUIWindowLua::StopTimer(std::uint32_t id) {
    if (mTimerObject) {
        mTimerObject->StopTimer(id);
    }
}

void CSGUIWindowLua::StopAllTimers() {
    if (mTimerObject) {
        mTimerObject->StopAllTimers();
    }
}

void CSGUIWindowLua::StartBehaviorTree(int group) {
    engine::BehaviorTree::StartGroup(GetNode(), group);
}

void CSGUIWindowLua::DisableBehaviorTree(int group, bool paused) {
    engine::BehaviorTree::StopGroup(GetNode(), group, paused);
}

void CSGUIWindowLua::RestartBehaviorTree(int group) {
    engine::BehaviorTree::RestartGroup(GetNode(), group);
}

void CSGUIWindowLua::PlayPreloadSound(const std::string& sound_name) {
    // Without a sound manager the request is dropped silently, here and in PlaySoundEffect.
    if (const auto sounds = GameEffects::SoundManager::Instance()) {
        sounds->PlayPreloadEffect(sound_name);
    }
}

void CSGUIWindowLua::PlaySoundEffect(int id) {
    if (const auto sounds = GameEffects::SoundManager::Instance()) {
        sounds->PlayEffect(id, false, 0);
    }
}

void CSGUIWindowLua::RegisterFitScreenEvent() {
    GameCore::MsgDispatcher::AddEventListener(GameCore::GlobalEventType::FIT_SCREEN_FOR_WINDOW,
                                              {this, &CSGUIWindowLua::DoFitScreenActon});
}

void CSGUIWindowLua::UnRegisterFitScreenEvent() {
    // The pair of object and method must match the one in RegisterFitScreenEvent, or the listener
    // isn't recognised and stays registered.
    GameCore::MsgDispatcher::RemoveEventListener(GameCore::GlobalEventType::FIT_SCREEN_FOR_WINDOW,
                                                 {this, &CSGUIWindowLua::DoFitScreenActon});
}

void CSGUIWindowLua::DoFitScreenActon(const engine::Values& /*args*/) {
    // Hidden windows are skipped. SetVisible calls this again on showing, by which time mIsVisible
    // is true, so a change of screen in between is still applied.
    if (mIsVisible) {
        CSGUIDeviceAutoFit::ApplyResolution(assetBundleName, GetNode());
    }
}

void CSGUIWindowLua3DView::Describe(engine::Type<CSGUIWindowLua3DView>& type) {
    type.Field("m_Layers", &CSGUIWindowLua3DView::m_Layers, engine::Scripted().AsList())
        .Field("m_Cameras", &CSGUIWindowLua3DView::m_Cameras, engine::Scripted().AsList())
        .Field("m_Raycasters", &CSGUIWindowLua3DView::m_Raycasters, engine::Scripted().AsList());
}

void CSGUIWindowLua3DView::SetVisible(bool visible) {
    // Without transitions the base class is bypassed: the cameras go on or off, while mIsVisible,
    // the canvas group and the position stay as they are. Code that reads those can't tell from
    // them whether such a window is shown.
    if (!TweenUITransitionList.empty()) {
        CSGUIWindowLua::SetVisible(visible);
        return;
    }
    for (const engine::Handle<engine::Camera>& camera : m_Cameras) {
        if (camera) {
            camera->SetEnabled(visible);
        }
    }
}

void CSGUIWindowLua3DView::SetActive(bool active) {
    if (!TweenUITransitionList.empty()) {
        CSGUIWindowLua::SetActive(active);
        return;
    }
    // The window's own object stays active in this branch. Camera objects are switched as a whole,
    // but raycasters are just enabled or disabled, so whatever else sits on their objects keeps
    // running. Empty entries in either list are skipped.
    for (const engine::Handle<engine::Camera>& camera : m_Cameras) {
        if (camera) {
            camera->GetNode().SetActive(active);
        }
    }
    for (const engine::Handle<engine::Raycaster>& raycaster : m_Raycasters) {
        if (raycaster) {
            raycaster->SetEnabled(active);
        }
    }
}

}  // namespace CSGUI
