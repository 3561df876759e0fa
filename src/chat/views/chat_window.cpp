/*
 * Runs the chat window: channel tabs, typed messages, paid broadcasts, voice recording and the
 * sliding panel of extras. The current channel is held by ChatHandler, and the window paints its
 * tabs and markers to match. Typed text carries short keys such as [name], whose markup waits in
 * mCurrentTextReplace until DOSend swaps it in. DidWake has to run first, as it fills the marker
 * and highlight maps the channel methods look up. Recording state, the last channel and the
 * time-row record sit in the Chat() context shared with the other chat views.
 */
#include "chat/views/chat_window.h"

#include <algorithm>
#include <array>
#include <utility>

#include "chat/handlers/chat_message_handlers.h"
#include "chat/records/chat_context.h"
#include "chat/service/chat_handler_base.h"
#include "chat/service/chat_interface.h"
#include "chat/text/rich_text.h"
#include "chat/views/chat_window_actors.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/text/format.h"
#include "engine/base/text/regex.h"
#include "engine/base/text/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/editing/input_field.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"
#include "ui/core/gui_manager.h"
#include "ui/core/transitions.h"
#include "ui/script/window_lua.h"
#include "ui/widgets/pointer/touch_event.h"

namespace GameLogic {

REGISTER_CLASS(ChatWindow, engine::Component);

namespace {

// Ties a channel to its place in the tab row. Channels are looked up by value, so the order of
// entries in ButtonMap does not matter.
struct ChannelTab {
    eChatChannel channel;
    // Index into ButtonList. That list is filled from outside this class, so the code checks the
    // index against its size and skips empty entries.
    int button;
    bool input;
};

/// The tab of each channel, and whether typed input is allowed there at first.
constexpr std::array<ChannelTab, 7> ButtonMap{{{eChatChannel::eWorld, 0, true},
                                               {eChatChannel::eMap, 1, true},
                                               {eChatChannel::eGuild, 2, true},
                                               {eChatChannel::eTeam, 3, true},
                                               {eChatChannel::ePrivate, 4, true},
                                               {eChatChannel::eSystem, 5, false},
                                               {eChatChannel::eAll, 6, false}}};

// The handler and the scripts pass channels as plain integers, hence the converted copy for
// comparisons.
constexpr int kPrivate = static_cast<int>(eChatChannel::ePrivate);
constexpr float kToastSeconds = 3;
constexpr float kMinViewportHeight = 300;
constexpr float kViewportLineHeight = 100;
// The unused extras tab is parked here instead of being switched off, so its node stays active.
constexpr engine::Vector3 kOutOfView{2000, 0, 0};

// The number in this text is fixed. A change to kMaxInputUnits, which DOSend tests, has to be made
// here by hand as well.
constexpr const char* kTooLongToast = "输入文本超出字数限制，最多可输入50个汉字";
constexpr const char* kTooShortToast = "录音时间过短";
// The 20 seconds are wording too; the cut itself comes from Chat().RecordSec in FrameStep.
constexpr const char* kTooLongVoiceToast = "每个语音最大只允许录20秒";

// Matches a hash sign, a number with an optional percent sign, and a closing angle bracket: "#12>"
// and "#.5%>" match, "#>" does not since a digit is required. The static is built on the first
// call and reused, which saves compiling the pattern for each text.
const engine::Regex& EmotPattern() {
    static const engine::Regex s_EmotRegex(R"((?s)#(\d*\.?\d+%?)>)");
    return s_EmotRegex;
}

// Scene references may be left unset, so an empty handle is skipped instead of being an error.
void ShowNode(const engine::Handle<engine::Node>& node, bool shown) {
    if (node) {
        node->SetActive(shown);
    }
}

// Switches the whole node that the component sits on, so anything else on that node or below it
// disappears with it.
template <class T>
void ShowPart(const engine::Handle<T>& part, bool shown) {
    if (part) {
        part->GetNode().SetActive(shown);
    }
}

}  // namespace

// Names the members by which scenes and scripts find them, so a changed string breaks saved
// references. Most scripted fields are read-only; the two switches for clearing after a send are
// registered without that mark, so scripts can set them.
void ChatWindow::Describe(engine::Type<ChatWindow>& type) {
    type.Field("ChatHandler", &ChatWindow::ChatHandler, engine::Scripted().ReadOnly())
        .Field("InputField", &ChatWindow::InputField, engine::Scripted().ReadOnly())
        .Field("ButtonList", &ChatWindow::ButtonList)
        .Field("ClearInputAfterSendOK", &ChatWindow::ClearInputAfterSendOK, engine::Scripted())
        .Field("ClearReplaceTextAfterSendOK", &ChatWindow::ClearReplaceTextAfterSendOK, engine::Scripted())
        .Field("TitleNameRoot", &ChatWindow::TitleNameRoot, engine::Scripted().ReadOnly())
        .Field("InputObj", &ChatWindow::InputObj, engine::Scripted().ReadOnly())
        .Field("ZhuangBeiLieBiao", &ChatWindow::ZhuangBeiLieBiao, engine::Scripted().ReadOnly())
        .Field("BiaoQing", &ChatWindow::BiaoQing, engine::Scripted().ReadOnly())
        .Field("BtnLianXiRen", &ChatWindow::BtnLianXiRen, engine::Scripted().ReadOnly())
        .Field("PannelLianXiRen", &ChatWindow::PannelLianXiRen, engine::Scripted().ReadOnly())
        .Field("TitleNameText", &ChatWindow::TitleNameText, engine::Scripted().ReadOnly())
        .Field("LianXiRenGirdLayout", &ChatWindow::LianXiRenGirdLayout, engine::Scripted().ReadOnly())
        .Field("RecentChatActorList", &ChatWindow::RecentChatActorList, engine::Scripted().ReadOnly())
        .Field("ScrollContent", &ChatWindow::ScrollContent, engine::Scripted().ReadOnly())
        .Field("NewMessage", &ChatWindow::NewMessage, engine::Scripted().ReadOnly())
        .Field("NewMessageText", &ChatWindow::NewMessageText, engine::Scripted().ReadOnly())
        .Field("LianXiRenNum", &ChatWindow::LianXiRenNum, engine::Scripted().ReadOnly())
        .Field("ChatGuangBo", &ChatWindow::ChatGuangBo, engine::Scripted().ReadOnly())
        .Field("ChatGuangBoInfo", &ChatWindow::ChatGuangBoInfo, engine::Scripted().ReadOnly())
        .Field("stillNum", &ChatWindow::stillNum, engine::Scripted().ReadOnly())
        .Field("BtnSpeak", &ChatWindow::BtnSpeak, engine::Scripted().ReadOnly())
        .Field("InputPanel", &ChatWindow::InputPanel, engine::Scripted().ReadOnly())
        .Field("VoicePannel", &ChatWindow::VoicePannel, engine::Scripted().ReadOnly())
        .Method("DOSend", &ChatWindow::DOSend)
        .Method("OnAddBtnClick", &ChatWindow::OnAddBtnClick)
        .Method("OnMoreCloseClick", &ChatWindow::OnMoreCloseClick)
        .Method("OnZhuangBeiBtnClick", &ChatWindow::OnZhuangBeiBtnClick)
        .Method("OnBiaoQingBtnClick", &ChatWindow::OnBiaoQingBtnClick)
        .Method("EmotClick", &ChatWindow::EmotClick)
        .Method("ChatGuangBoOpen", &ChatWindow::ChatGuangBoOpen)
        .Method("ChatGuangBoClose", &ChatWindow::ChatGuangBoClose)
        .Method("ChatGuangBoBtnOk", &ChatWindow::ChatGuangBoBtnOk)
        .Method("OnVoiceSpeakerClick", &ChatWindow::OnVoiceSpeakerClick)
        .Method("OnInputSpeakerClick", &ChatWindow::OnInputSpeakerClick)
        .Method("NewMessageClick", &ChatWindow::NewMessageClick)
        .Method("OnbtnLianxiRenClick", &ChatWindow::OnbtnLianxiRenClick)
        .Method("OnLianXiRenClosePannelClick", &ChatWindow::OnLianXiRenClosePannelClick)
        .Method("OnLianXiRenItemClick", &ChatWindow::OnLianXiRenItemClick)
        .Method("ExtenOpen", &ChatWindow::ExtenOpen)
        .Method("ExtenClose", &ChatWindow::ExtenClose);
}

engine::Handle<ChatWindow> ChatWindow::GetComponent_ChatWindow(const engine::Node& node) {
    return node.GetComponent<ChatWindow>();
}

// Drops the emoticon codes and keeps the rest: "a#3>b" becomes "ab".
std::string ChatWindow::GetEmotText(const std::string& text) {
    return EmotPattern().Replace(text, "");
}

void ChatWindow::Toast(const std::string& text) {
    if (const engine::Handle<CSGUI::CSGUIManager> ui = CSGUI::CSGUIManager::Instance()) {
        ui->ShowToast(text, kToastSeconds);
    }
}

// Publishes the window, then builds the lookup maps before anything paints tabs or markers. If a
// second window wakes, it takes over as the instance.
void ChatWindow::DidWake() {
    s_instance = this;
    s_hasInstance = true;
    winlua = GetNode().GetComponent<CSGUI::CSGUIWindowLua>();
    for (const ChannelTab& tab : ButtonMap) {
        // Set before the button check, so a channel whose tab is missing still has an input flag.
        // SetInputableChannel changes existing entries only, which makes this loop the place where
        // channels become known.
        ChannelInputEnable.Set(static_cast<int>(tab.channel), tab.input);
        if (tab.button >= static_cast<int>(ButtonList.size()) || !ButtonList[tab.button]) {
            continue;
        }
        // The images are found by the names of the tab's direct children. A child renamed in the
        // scene simply yields no map entry, and the marker or highlight then stays untouched
        // without an error.
        for (const engine::Handle<engine::Node>& child : ButtonList[tab.button]->GetNode().Children()) {
            if (child->Name() == "Marker") {
                NewMessageMarkerList[static_cast<int>(tab.channel)] = child->GetComponent<engine::Image>();
            } else if (child->Name() == "DisImage") {
                HLList[static_cast<int>(tab.channel)] = child->GetComponent<engine::Image>();
            }
        }
    }
    if (ChatHandler) {
        // The script is not told here: false paints the tabs to match the handler without raising
        // OnChannelChanged. It needs the highlight map filled above.
        _SetCurrentChannel(ChatHandler->CurrentChannel(), false);
    }
    DORefresh();
    if (const engine::Handle<engine::Node> panel = GetNode().FindChild("Content/More")) {
        // Stays null if the panel is missing; OnAddBtnClick then flips its flag without moving
        // anything.
        more = &panel->GetTransform();
    }
    if (BtnSpeak) {
        const engine::Handle<CSGUI::TouchEvent> touch = BtnSpeak->AddComponent<CSGUI::TouchEvent>();
        // The callbacks live on the button's component, so they hold a handle and test it before
        // use in case the window is gone by then.
        const engine::Handle<ChatWindow> self(this);
        touch->OnPressDown = [self](engine::Handle<engine::Node>) {
            if (self) {
                self->OnSpeakerPressDown();
            }
        };
        touch->OnPressUp = [self](engine::Handle<engine::Node>) {
            if (self) {
                self->OnSpeakerPressUp();
            }
        };
    }
    // A transition assigned beforehand wins; the one on the window's own node is just the
    // fallback.
    if (!tweenUITransition) {
        tweenUITransition = GetNode().GetComponent<CSGUI::TweenUITransition>();
    }
}

int ChatWindow::CurrentChannel() const {
    return ChatHandler ? ChatHandler->CurrentChannel() : -1;
}

// Tells two cases apart: an empty result means the channel is unknown, false means it is known but
// closed for typing.
std::optional<bool> ChatWindow::ChannelInputEnabled(int channel) const {
    const bool* flag = ChannelInputEnable.Find(channel);
    return flag ? std::optional<bool>(*flag) : std::nullopt;
}

void ChatWindow::DORefresh() {
    const engine::Handle<ChatInterface> service = ChatInterface::Instance();
    if (!service || !ChatHandler) {
        return;
    }
    const int current = CurrentChannel();
    // The open channel counts as read. Clearing its flag before the loop makes the loop hide its
    // marker as well; afterwards, the marker would stay lit until the next refresh.
    service->SetChannelNewMessage(current, false);
    for (const auto& [channel, marker] : NewMessageMarkerList) {
        ShowPart(marker, service->HasChannelNewMessage(channel));
    }
    if (current == kPrivate) {
        OnRecentChatActorRefresh();
    }
}

// Paints the tabs and, if asked, tells the script; it does not store the channel, so callers set
// ChatHandler first. The first loop resets every tab, then one is marked, so no earlier selection
// has to be remembered. For eGuild, tab 2 is the one marked.
void ChatWindow::_SetCurrentChannel(int channel, bool calllua) {
    for (const ChannelTab& tab : ButtonMap) {
        if (tab.button < static_cast<int>(ButtonList.size()) && ButtonList[tab.button]) {
            ButtonList[tab.button]->SetInteractable(true);
        }
        if (const auto image = HLList.find(static_cast<int>(tab.channel)); image != HLList.end()) {
            ShowPart(image->second, false);
        }
    }
    const auto* chosen = std::find_if(ButtonMap.begin(), ButtonMap.end(), [&](const ChannelTab& tab) {
        return static_cast<int>(tab.channel) == channel;
    });
    // A channel outside ButtonMap leaves the tabs clickable and without a highlight. The chosen
    // tab is made non-interactable, so pressing it again does nothing.
    if (chosen != ButtonMap.end()) {
        if (chosen->button < static_cast<int>(ButtonList.size()) && ButtonList[chosen->button]) {
            ButtonList[chosen->button]->SetInteractable(false);
        }
        if (const auto image = HLList.find(channel); image != HLList.end()) {
            ShowPart(image->second, true);
        }
    }
    if (calllua && winlua) {
        // The script also learns whether the field accepts typing; with no input field it gets
        // false.
        winlua->Call("OnChannelChanged", channel, InputField ? InputField->Interactable() : false);
    }
}

// Does the full switch, from panels to handler, tabs and markers. The append flag and the
// new-message badge are reset even if the channel stays the same; the rest is skipped then, unless
// force is set, as NewMessageClick does.
void ChatWindow::SetCurrentChannelMain(int channel, bool force) {
    Chat().IsNotAppendChatBox = false;
    ShowPart(NewMessage, false);
    if (channel == CurrentChannel() && !force) {
        return;
    }
    OnInputSpeakerClick();
    Chat().LastChannel = channel;
    // The next private message starts a new time row.
    Chat().preChatStruct = nullptr;
    const engine::Handle<ChatInterface> service = ChatInterface::Instance();
    const bool is_private = channel == kPrivate;
    ShowNode(BtnLianXiRen, is_private);
    ShowNode(PannelLianXiRen, is_private);
    // Leaving for a public channel drops the private partner by setting the id to 0, so a later
    // message is not tied to the old one.
    if (!is_private && service) {
        service->SetPrivateChatActorIdAndName(0, service->actorName());
    }
    if (winlua) {
        winlua->Call("SetIsShowTongZhiIcon", false);
    }
    // The handler is switched before the tabs, because _SetCurrentChannel calls the script, and a
    // script asking for CurrentChannel must get the new one.
    engine::Require(ChatHandler).SetCurrentChannel(channel);
    _SetCurrentChannel(channel, true);
    if (const auto marker = NewMessageMarkerList.find(channel); marker != NewMessageMarkerList.end()) {
        ShowPart(marker->second, false);
        if (service) {
            service->SetChannelNewMessage(channel, false);
        }
    }
}

// Changes the picture alone. The service keeps its own new-message flag, and the next DORefresh
// paints the marker from that.
void ChatWindow::SetChannelMarker(int channel, bool shown) {
    if (const auto marker = NewMessageMarkerList.find(channel); marker != NewMessageMarkerList.end()) {
        ShowPart(marker->second, shown);
    }
}

void ChatWindow::CurrentChannelVirtualClick(int index) {
    // The same number names the channel and the tab: they agree for the private channel, the one caller.
    if (index == CurrentChannel()) {
        return;
    }
    // Raising the tab's click event runs whatever is attached to the button, just as a press
    // would. The index must lie within ButtonList.
    engine::Require(engine::At(ButtonList, index)).Clicked().Raise();
}

// An unknown channel is ignored, not added.
void ChatWindow::SetInputableChannel(int index, bool flag, const std::optional<std::string>& /*message*/) {
    if (bool* entry = ChannelInputEnable.Find(index)) {
        *entry = flag;
    }
}

std::string ChatWindow::ComposeMessage(const std::string& text) const {
    // The typed text is defused before the replacements go in. In the other order, the markup
    // inserted for links and emoticons would be defused along with it.
    std::string message = MakeChatString(text);
    for (const auto& [key, value] : mCurrentTextReplace) {
        // Emoticons are replaced wherever they stand, everything else only where it first stands.
        const bool every = engine::Contains(engine::ToLower(key), "emot");
        // With "[emot_1] [emot_1]" both places are replaced, while of two "[Sword]" the second
        // stays as typed. The test ignores case and looks at the key, not at the value.
        std::size_t at = message.find(key);
        while (at != std::string::npos) {
            message.replace(at, key.size(), value);
            if (!every) {
                break;
            }
            // Searching goes on behind the inserted value, so a value that contains its own key
            // can't make the loop run forever.
            at = message.find(key, at + value.size());
        }
    }
    return message;
}

// Takes the text from the input field, checks it, swaps in the markup and sends. SendLocation
// relies on this reading the field, so the text is not a parameter.
void ChatWindow::DOSend() {
    engine::InputField& input = engine::Require(InputField);
    const std::string text = input.GetText();
    if (text.empty() || !input.Interactable()) {
        return;
    }
    // Length is counted in UTF-16 units on what was typed, before replacements, so long markup
    // behind a short key does not count. A common Chinese character is one unit; an emoji beyond
    // the basic plane is two.
    if (engine::Utf16Length(text) > kMaxInputUnits) {
        Toast(kTooLongToast);
        return;
    }
    const std::string message = ComposeMessage(text);
    // A refused send keeps the input and the replacements.
    const engine::Handle<ChatMessageHandler> handler = ChatHandler.As<ChatMessageHandler>();
    // An empty handler, or one of another type, counts as a refused send. The second argument is 1
    // for typed text and 2 for a recording, where the third carries the seconds.
    const bool sent = handler && handler->Req_SendAnyMessage(message, 1, 0);
    if (sent) {
        if (ClearInputAfterSendOK) {
            input.SetText("");
        }
        if (ClearReplaceTextAfterSendOK) {
            mCurrentTextReplace.Clear();
        }
    }
    // The extras panel closes after a refused send too; the early returns above leave it open.
    if (hasShowMore) {
        OnAddBtnClick();
    }
}

void ChatWindow::DOReq_SendPublicMessage(int channel, const std::string& text, bool needMoney) {
    // What the handler's public send does: the script-reporting send with message kind 0.
    if (const engine::Handle<ChatInterface> service = ChatInterface::Instance()) {
        service->Req_SendPublicMsg(channel, text, needMoney, 0);
    }
}

// Three cases: no key clears the whole table, a key without a value removes that entry, and both
// together set it. An empty string is a value and not a missing one, so it makes ComposeMessage
// delete the key from the message.
void ChatWindow::SetReplaceText(const std::optional<std::string>& key,
                                const std::optional<std::string>& value) {
    if (!key) {
        mCurrentTextReplace.Clear();
    } else if (!value) {
        mCurrentTextReplace.Remove(*key);
    } else {
        mCurrentTextReplace.Set(*key, *value);
    }
}

void ChatWindow::OnAddBtnClick() {
    if (more) {
        engine::Tweens::MoveAxis(*more, engine::Space::World, engine::Axis::Y,
                                 hasShowMore ? kMoreClosedY : kMoreOpenY, kMoreSeconds);
    }
    // The flag flips when the move starts, not when it ends, so a second click during the slide
    // heads back the other way.
    hasShowMore = !hasShowMore;
}

// Does nothing on a closed panel, where the bare toggle would open it.
void ChatWindow::OnMoreCloseClick() {
    if (hasShowMore) {
        OnAddBtnClick();
    }
}

// Shared by both extras tabs: lights the named tab button, puts one list in the visible place and
// parks the other out of view.
void ChatWindow::ShowMoreTab(const char* tab, const engine::Handle<engine::Node>& shown,
                             const engine::Handle<engine::Node>& hidden) {
    if (const engine::Handle<engine::Node> buttons = GetNode().FindChild("Content/More/upBtns")) {
        for (const engine::Handle<engine::Node>& button : buttons->Children()) {
            ShowNode(button->FindChild("act"), false);
        }
        ShowNode(buttons->FindChild(std::string(tab) + "/act"), true);
    }
    // The visible place is taken from BiaoQing before the lines below move it; read later, it
    // could be the parking spot. A zero vector means it has not been recorded yet.
    if (sourcePos == engine::Vector3{} && BiaoQing) {
        sourcePos = BiaoQing->GetTransform().Position();
    }
    if (shown) {
        shown->GetTransform().SetPosition(sourcePos);
    }
    if (hidden) {
        hidden->GetTransform().SetPosition(kOutOfView);
    }
}

void ChatWindow::OnZhuangBeiBtnClick() {
    ShowMoreTab("btnZhuangBei", ZhuangBeiLieBiao, BiaoQing);
}

void ChatWindow::OnBiaoQingBtnClick() {
    ShowMoreTab("btnBiaoqing", BiaoQing, ZhuangBeiLieBiao);
}

void ChatWindow::ReSetZhuangBeiViewportSize(int lines) {
    // Two lines would need 200 and get the minimum of 300; five lines get 500.
    const float height = std::max(kMinViewportHeight, static_cast<float>(lines) * kViewportLineHeight);
    const engine::Handle<engine::Node> viewport =
        GetNode().FindChild("Content/More/down/ZhuangBeiLieBiao/ScrollRectPanel/viewport");
    if (!viewport) {
        return;
    }
    engine::RectTransform& rect = engine::Require(viewport->GetComponent<engine::RectTransform>());
    rect.SetSize(engine::RectAxis::Vertical, height);
    engine::Vector3 place = rect.Position();
    // Half the height downwards, so 500 gives -250. With the pivot in the middle, this holds the
    // top edge still while the viewport grows down.
    place.y = -height / 2;
    rect.SetPosition(place);
}

// Builds the link markup. Name "[Sword]", color "3" and data "77" give
// "<a;[Sword];3;ZhuangBeiId,77;/>".
std::string ChatWindow::ZhuangBeiFormat(int /*itemId*/, const std::string& itemName, const std::string& color,
                                        const std::string& data) {
    return "<a;" + itemName + ";" + color + ";ZhuangBeiId," + data + ";/>";
}

void ChatWindow::OnZhuangBeiItemClick(int itemId, const std::string& itemName, const std::string& color,
                                      const std::string& data) {
    const std::string key = "[" + itemName + "]";
    // Picking an item replaces what was typed, whereas EmotClick adds to it. The bracketed key is
    // also passed as the name, so the link shows its brackets.
    engine::Require(InputField).SetText(key);
    mCurrentTextReplace.Set(key, ZhuangBeiFormat(itemId, key, color, data));
}

// The clicked node's name doubles as the animation name. A node "emot_1" turns "hi" into
// "hi[emot_1]"; "emot" in the name is what makes ComposeMessage replace repeats of the key.
void ChatWindow::EmotClick(const engine::Handle<engine::Node>& obj) {
    const std::string name = engine::Require(obj).Name();
    const std::string key = "[" + name + "]";
    engine::InputField& input = engine::Require(InputField);
    input.SetText(input.GetText() + key);
    input.SetCaretPosition(kEmotCaret);
    mCurrentTextReplace.Set(key, "<quad size=" + std::to_string(kEmotSize) + " ani=" + name + " />");
}

// Borrows the input field to send a place: the typed draft is saved, the location goes out through
// DOSend, and the draft is put back whether or not the send worked.
void ChatWindow::SendLocation(engine::Vector3 location, const std::string& sceneName,
                              const std::string& sceneId) {
    engine::InputField& input = engine::Require(InputField);
    const std::string typed = input.GetText();
    // A coordinate of -1 stands for no position; the scene name then goes out as plain text
    // without a link.
    if (location.x == -1 || location.y == -1 || location.z == -1) {
        input.SetText(sceneName);
    } else {
        // The visible text is rounded while the link keeps the exact values: scene "Town" at x
        // 12.6 and z 30.2 shows as "Town(13,30)". Height is left out of both.
        const std::string shown = sceneName + "(" + std::to_string(engine::RoundToInt(location.x)) + "," +
                                  std::to_string(engine::RoundToInt(location.z)) + ")";
        const std::string place = engine::Format("{0},{1},", location.x, location.z) + sceneId;
        mCurrentTextReplace.Set(shown, "<quad size=0 ani=xiaofeixie opera=XiaoFeiXie," + place + " /> <a;" +
                                           shown + ";1;WeiZhi," + place + ";/>  ");
        input.SetText(shown);
    }
    DOSend();
    input.SetText(typed);
}

// Looks the component up on first need and keeps it. While it is not found, later calls try again
// and callers get null, which they have to check.
engine::InputField* ChatWindow::GuangBoInput() {
    if (!_chatGuangBoInfo && ChatGuangBoInfo) {
        _chatGuangBoInfo = ChatGuangBoInfo->GetComponent<engine::InputField>();
    }
    return _chatGuangBoInfo ? &*_chatGuangBoInfo : nullptr;
}

void ChatWindow::ChatGuangBoOpen() {
    // This flag makes FrameStep refresh the counter of remaining characters while the box is open.
    _isGuangBo = true;
    ShowNode(ChatGuangBo, true);
    if (engine::InputField* input = GuangBoInput()) {
        input->SetText("");
    }
}

void ChatWindow::ChatGuangBoClose() {
    _isGuangBo = false;
    ShowNode(ChatGuangBo, false);
}

void ChatWindow::ChatGuangBoBtnOk() {
    engine::InputField* input = GuangBoInput();
    const std::string text = input ? input->GetText() : std::string();
    // The box stays open on empty or overlong text, so the player can correct it. A text of
    // exactly GUANGBOMAXLENGTH units passes.
    if (text.empty() || engine::Utf16Length(text) > GUANGBOMAXLENGTH) {
        return;
    }
    // A broadcast reaches every player: typed markup is defused as in the chat input.
    DOReq_SendPublicMessage(static_cast<int>(eChatChannel::eWorld), MakeChatString(text), true);
    ChatGuangBoClose();
    OnAddBtnClick();
}

// Runs each frame while the broadcast box is open, hence the cached label.
void ChatWindow::ShowGuangBoCounter() {
    if (!_stillNum && stillNum) {
        _stillNum = stillNum->GetComponent<engine::Text>();
    }
    engine::InputField* input = GuangBoInput();
    if (!_stillNum || !input) {
        return;
    }
    const int left = GUANGBOMAXLENGTH - engine::Utf16Length(input->GetText());
    // Zero left is still the normal text, matching what ChatGuangBoBtnOk accepts. Three units over
    // gives -3 and the red text, which names the limit, not the excess.
    _stillNum->SetText(left >= 0
                           ? engine::Format("您还能够输入{0}个字", left)
                           : engine::Format("<color=#ff0000>输入了超过{0}个字</color>", GUANGBOMAXLENGTH));
}

void ChatWindow::OnVoiceSpeakerClick() {
    ShowNode(VoicePannel, true);
    ShowNode(InputPanel, false);
}

void ChatWindow::OnInputSpeakerClick() {
    ShowNode(InputPanel, true);
    ShowNode(VoicePannel, false);
}

void ChatWindow::OnSpeakerPressDown() {
    // A second press before the release is ignored, so a running recording is not started again.
    if (recording) {
        return;
    }
    recording = true;
    engine::Log("开始录音");
    // A refusal shows its own toast.
    const engine::Handle<ChatInterface> service = ChatInterface::Instance();
    // False without a service as well as on a refusal, so the script shows the voice icon just
    // when recording really began.
    const bool started = service && service->StartRecord();
    if (winlua) {
        winlua->Call("ControlVoiceIcon", started);
    }
}

void ChatWindow::OnSpeakerPressUp() {
    recording = false;
    engine::Log("停止录音");
    const engine::Handle<ChatInterface> service = ChatInterface::Instance();
    // Without a service the length is -1, which ends in the too-short toast below.
    const int seconds = service ? service->EndRecord() : -1;
    if (winlua) {
        winlua->Call("ControlVoiceIcon", false);
    }
    if (seconds < kShortestVoiceSeconds) {
        Toast(kTooShortToast);
        return;
    }
    if (const engine::Handle<ChatMessageHandler> handler = ChatHandler.As<ChatMessageHandler>()) {
        // The text is empty because the recording is the message; its length in seconds goes
        // along.
        handler->Req_SendAnyMessage("", 2, seconds);
    }
}

void ChatWindow::FrameStep() {
    if (_isGuangBo) {
        ShowGuangBoCounter();
    }
    // RecordSec below zero means the time is used up. The recording then ends as if the button
    // were released, so it is still sent instead of being lost.
    if (Chat().Recording && Chat().RecordSec < 0) {
        Toast(kTooLongVoiceToast);
        OnSpeakerPressUp();
    }
}

// Shows the badge for whatever number it gets; SetCurrentChannelMain and NewMessageClick hide it
// again.
void ChatWindow::SetNewMessageNum(int n) {
    ShowPart(NewMessage, true);
    if (NewMessageText) {
        NewMessageText->SetText(engine::Format("您有{0}条新消息", n));
    }
}

void ChatWindow::NewMessageClick() {
    ShowPart(NewMessage, false);
    Chat().IsNotAppendChatBox = false;
    // The channel is the one already open, so without force the call would return early and the
    // script would not get OnChannelChanged.
    SetCurrentChannelMain(CurrentChannel(), true);
}

// A window without a transition component simply appears without animation, as the call is then
// skipped.
void ChatWindow::ShowEntryTransition() {
    if (tweenUITransition) {
        tweenUITransition->EntryTransition();
    }
}

void ChatWindow::ShowExitTransition() {
    if (tweenUITransition) {
        tweenUITransition->ExitTransition();
    }
}

}  // namespace GameLogic
