// "chat-receive": a frame in which 1,000 world messages with item links and emoticons reach the open chat
// window: decoded, filtered by the black list and the level, their emoticons expanded, kept in the channel's
// buffers and laid out as the window's rows. Against the same bytes decoded by hand, the same patterns
// found by plain scans of the text, and the same strings laid out in a ring of plain text rows.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "chat/handlers/chat_message_handlers.h"
#include "chat/service/chat_interface.h"
#include "chat/views/chat_box_list.h"
#include "chat/views/chat_window.h"
#include "core/io/game_path.h"
#include "core/loop/manager_root.h"
#include "engine/base/bytes.h"
#include "engine/base/text/text.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/render/shading/picture.h"
#include "engine/scene/node.h"
#include "figure.h"
#include "game.h"
#include "net/messages/chat_messages.h"
#include "net/net_work_service.h"
#include "net/transport/frame_batch.h"
#include "net/transport/net_pool_manager.h"
#include "resources/assets/asset_loader.h"
#include "server/body.h"
#include "support/game/chat_views.h"
#include "support/game/game_fixture.h"
#include "support/game/resource_fixture.h"
#include "ui/images/sprite_config.h"

namespace tolvane::bench {
namespace {

using engine::Handle;
using NetWorkUnit::NetPoolManager;

constexpr int kMessages = 1000;
constexpr int kWorld = 1;
constexpr int kKept = 25;
/// The window's rows: the newest messages it shows.
constexpr int kRows = 20;
constexpr int kMaxEmot = 3;
/// Emoticons "#1" to "#40" have animations; "#101" stays as typed.
constexpr int kEmoticons = 40;
constexpr const char* kEmoticonFormat = "<quad size=24 ani={0} />";
constexpr std::uint32_t kPlayerId = 777;
constexpr int kPlayerLevel = 60;
constexpr std::int32_t kFirstSender = 1000;
constexpr int kSenders = 50;
/// Two senders of fifty are black-listed; every 25th message asks for a level above the player's.
const std::vector<std::uint32_t> kBlackList = {1003, 1017};
constexpr int kHighLevelEvery = 25;
constexpr std::uint16_t kHighLevel = 70;
/// Every 100th message is the player's own, with a marked link.
constexpr int kOwnEvery = 100;

/// The world channel's icon, as the settings name it, and the senders' head icon.
constexpr std::string_view kIcons[] = {"icon", "icon_role_4"};
constexpr const char* kIconBundle = "icons.ab";

constexpr std::size_t kHeaderSize = 12;
constexpr std::string_view kMarkedLink = "fengxianview";
constexpr std::string_view kMarkedLinkPrefix = "fengxianview,";
constexpr std::string_view kQuad = "<quad size=";

/// The i-th message of the frame.
Messages::PublicChatMsg MessageAt(int i) {
    static const char* const kTexts[] = {
        "selling <a;[Dragon Sword];#ff8000;ZhuangBeiId,{0};/> cheap #12 whisper me #7",
        "team for the tower at <a;[Old Mill];#ffcc00;WeiZhi,3,120,88;/> #3#3#3#3 need a healer",
        "lol #101 that was close #5, who has <a;[Moon Herb];#33cc33;DaoJuId,{0};/>?",
        "guild <a;[Silver Oak];#00ccff;BangHui,{0};/> recruits, level 50 and up #21 #40",
    };
    const std::int32_t sender =
        i % kOwnEvery == kOwnEvery - 1 ? static_cast<std::int32_t>(kPlayerId) : kFirstSender + i % kSenders;
    std::string text = sender == static_cast<std::int32_t>(kPlayerId)
                           ? "come and see <a;here;#ffcc00;fengxianview,my new mount #{0};/>"
                           : kTexts[i % std::size(kTexts)];
    text = engine::ReplaceAll(text, "{0}", std::to_string(i));
    return {.min_level = static_cast<std::uint16_t>(i % kHighLevelEvery == 0 ? kHighLevel : 0),
            .channel = kWorld,
            .broadcast = 0,
            .sender = {.ActorID = sender,
                       .ServerID = 3,
                       .ActorName = "Rider" + std::to_string(sender),
                       .ActorLevel = static_cast<std::uint16_t>(40 + i % 30),
                       .Job = 2,
                       .Icon = 4},
            .text = std::move(text)};
}

/// The frames of the messages, each with its header, as the socket hands them on.
const std::vector<std::string>& Frames() {
    static const std::vector<std::string> frames = [] {
        std::vector<std::string> made;
        for (int i = 0; i < kMessages; ++i) {
            made.push_back(server::Body(MessageAt(i)).Frame());
        }
        return made;
    }();
    return frames;
}

/// The emoticons' animation table, where the game reads it.
void WriteEmoticons() {
    CSGUI::SpriteAnimationLookup lookup;
    for (int code = 1; code <= kEmoticons; ++code) {
        lookup.mSpriteAnimationLookupData.Add(
            std::to_string(code), {.richtext_fmt = kEmoticonFormat, .assetbundlename = "emoji.ab"});
    }
    const engine::Path path = Folders().DataPath(CSGUI::SpriteConfig::kAnimationFile);
    engine::CreateFolder(path.parent_path());
    CSGUI::SpriteConfig::WriteSpriteAnimation(lookup, path.string());
    CSGUI::SpriteConfig::Instance().ReadSpriteAnimation(GameCore::GamePath::WritablePath(),
                                                        CSGUI::SpriteConfig::kAnimationFile);
}

/// The chat service, a main player and the chat window open on the world channel, its rows carrying the
/// game's link label.
class ChatWorld {
public:
    ChatWorld() : m_resources(MakeResources()) {
        NetWorkUnit::CreateLooperForTest();
        WriteEmoticons();
        WriteIcons();
        support::WriteChatSettings(support::SettingsBytes(
            {{.channel = 0, .recv = {0}}, {.channel = kWorld, .recv = {kWorld}, .maxBuf = kKept}}, 50,
            kMaxEmot));
        service = engine::Node::Create("#GameModeManager")->AddComponent<GameLogic::ChatInterface>();
        service->StartupApplication();
        service->InitialzeChannels();
        GameLogic::ChatInterface::RefreshBlackList(kBlackList);
        m_player = support::MakeMainPlayer(kPlayerId, kPlayerLevel, "me");

        const Handle<engine::Node> canvas = engine::Node::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        const Handle<engine::Node> root = &support::Rect("UIChatWindow", canvas, {800, 600})->GetNode();
        const Handle<GameLogic::ChatWindow> window = root->AddComponent<GameLogic::ChatWindow>();
        list = support::MakeChatList(*canvas, "UIChatWindow", support::ChatLabel::Links);
        list->MaxEntry = kRows;
        handler = engine::Node::Create("ChatHandler")->AddComponent<GameLogic::ChatMessageHandler>();
        handler->ChatBoxList = list;
        handler->ChatWinContent = list->Content;
        handler->SetCurrentChannel(kWorld);
        window->ChatHandler = handler;
        RunFrame();
    }

    Handle<GameLogic::ChatInterface> service;
    Handle<GameLogic::CSGUIChatBoxList> list;
    Handle<GameLogic::ChatMessageHandler> handler;

private:
    static std::unique_ptr<support::GameResources> MakeResources() {
        Folders();
        GameCore::ManagerRoot::Create();
        return std::make_unique<support::GameResources>();
    }

    /// The rows' head and channel icons, in a bundle that stays loaded as the game's icon atlases do.
    void WriteIcons() {
        const std::string png(engine::AsText(engine::Picture::Filled(2, 2, {}).ToPng()));
        std::string sprites;
        for (const std::string_view icon : kIcons) {
            sprites += (sprites.empty() ? "\"" : ", \"") + std::string(icon) + "\": {}";
        }
        m_resources->AddBundle(kIconBundle,
                               {{"icons.sprite", R"({"sprites": {)" + sprites + "}}"}, {"icons.png", png}},
                               support::Arrival::Warm);
        Loaders::AssetLoader::SetSpriteLookup([](const std::string& name) -> engine::OptionalText {
            return std::ranges::find(kIcons, name) != std::end(kIcons) ? engine::OptionalText(kIconBundle)
                                                                       : engine::OptionalText();
        });
    }

    std::unique_ptr<support::GameResources> m_resources;
    support::MainPlayer m_player;
};

void IntoTheChatWindow(benchmark::State& state) {
    static ChatWorld* const world = new ChatWorld();
    NetPoolManager& received = NetPoolManager::Instance();
    for (auto _ : state) {
        NetWorkUnit::FrameBatch batch;
        for (const std::string& frame : Frames()) {
            batch.Add(engine::AsBytes(frame));
        }
        received.AddRecvFrames(batch);
        while (received.RecvPacketSize() > 0) {
            RunFrame();
        }
    }
    if (world->list->MessageRowCount() != kRows) {
        state.SkipWithError("the window does not show its rows");
    }
}

// The hand-written side.

/// A link, "<a;NAME;COLOUR;TARGET;/>", where the target holds no space: where it starts, how long it is and
/// its parts.
struct Link {
    std::size_t position = 0;
    std::size_t length = 0;
    std::string_view name;
    std::string_view colour;
    std::string_view target;
};

/// The first link at `from` or after it.
std::optional<Link> FindLink(std::string_view text, std::size_t from) {
    constexpr std::string_view kOpen = "<a;";
    constexpr std::string_view kClose = ";/>";
    for (std::size_t start = text.find(kOpen, from); start != std::string_view::npos;
         start = text.find(kOpen, start + 1)) {
        const std::size_t name_end = text.find(';', start + kOpen.size());
        const std::size_t colour_end =
            name_end == std::string_view::npos ? name_end : text.find(';', name_end + 2);
        const std::size_t end =
            colour_end == std::string_view::npos ? colour_end : text.find(kClose, colour_end);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view target = text.substr(colour_end + 1, end - colour_end - 1);
        if (std::ranges::any_of(target, [](char c) { return std::isspace(static_cast<unsigned char>(c)); })) {
            continue;
        }
        return Link{.position = start,
                    .length = end + kClose.size() - start,
                    .name = text.substr(start + kOpen.size(), name_end - start - kOpen.size()),
                    .colour = text.substr(name_end + 1, colour_end - name_end - 1),
                    .target = target};
    }
    return std::nullopt;
}

/// Reads the fields of a body in order; false once past its end.
class Reader {
public:
    explicit Reader(std::string_view body) : m_rest(body) {}

    template <class Number>
    bool Get(Number& number) {
        if (m_rest.size() < sizeof number) {
            return false;
        }
        std::memcpy(&number, m_rest.data(), sizeof number);
        m_rest.remove_prefix(sizeof number);
        return true;
    }
    /// A 16-bit count, the bytes and a zero.
    bool Get(std::string& text) {
        std::uint16_t size = 0;
        if (!Get(size) || m_rest.size() < std::size_t{size} + 1) {
            return false;
        }
        text.assign(m_rest.data(), size);
        m_rest.remove_prefix(std::size_t{size} + 1);
        return true;
    }
    bool Skip(std::size_t count) {
        if (m_rest.size() < count) {
            return false;
        }
        m_rest.remove_prefix(count);
        return true;
    }

private:
    std::string_view m_rest;
};

struct Said {
    std::uint16_t min_level = 0;
    std::uint8_t channel = 0;
    std::int32_t sender = 0;
    std::string name;
    std::uint16_t level = 0;
    std::string text;
};

bool Decode(std::string_view frame, Said& said) {
    if (frame.size() < kHeaderSize) {
        return false;
    }
    Reader body(frame.substr(kHeaderSize));
    std::uint8_t broadcast = 0;
    std::int32_t server = 0;
    // The ids, then the fields up to the sender's name, and those after its level up to the text.
    return body.Skip(2) && body.Get(said.min_level) && body.Get(said.channel) && body.Get(broadcast) &&
           body.Get(said.sender) && body.Get(server) && body.Get(said.name) && body.Get(said.level) &&
           body.Skip(1 + 1 + 4 + 1 + 1 + 1) && body.Get(said.text);
}

/// "#" and a code with an animation becomes its markup, at most kMaxEmot times.
std::string ExpandEmoticons(std::string_view text,
                            const std::unordered_map<std::string, std::string>& markup) {
    std::string output;
    std::size_t start = 0;
    int expanded = 0;
    for (std::size_t at = text.find('#'); at != std::string_view::npos && expanded < kMaxEmot;
         at = text.find('#', at)) {
        std::size_t digits = 0;
        while (digits < 3 && at + 1 + digits < text.size() &&
               std::isdigit(static_cast<unsigned char>(text[at + 1 + digits]))) {
            ++digits;
        }
        if (digits == 0) {
            ++at;
            continue;
        }
        output.append(text.substr(start, at - start));
        const std::string_view code = text.substr(at + 1, digits);
        if (const auto found = markup.find(std::string(code)); found != markup.end()) {
            output += found->second;
            ++expanded;
        } else {
            output += text.substr(at, 1 + digits);
        }
        at = start = at + 1 + digits;
    }
    output.append(text.substr(start));
    return output;
}

/// What a row's label shows: the message in the row's colour, spaces outside tags that do not break, and each
/// link as its name in its colour.
std::string Shown(std::string_view message) {
    std::string spaced = "<color=#c6b4a6>";
    bool in_tag = false;
    for (const char c : message) {
        in_tag = c == '<' || (in_tag && c != '>');
        if (c == ' ' && !in_tag) {
            spaced += "\u00a0";
        } else {
            spaced += c;
        }
    }
    spaced += "</color>";
    std::string shown;
    std::size_t next = 0;
    for (std::optional<Link> link = FindLink(spaced, 0); link; link = FindLink(spaced, next)) {
        shown.append(spaced, next, link->position - next);
        shown += "<color=";
        shown += link->colour.starts_with('#') ? link->colour : "#ffffffff";
        shown += ">";
        shown += link->name;
        shown += "</color>";
        next = link->position + link->length;
    }
    shown.append(spaced, next);
    return shown;
}

struct HandRow {
    engine::RectTransform* rect = nullptr;
    engine::RectTransform* field = nullptr;
    engine::Text* text = nullptr;
    engine::Text* name = nullptr;
    engine::Text* level = nullptr;
    /// Where its pictures go: the first unit of each quad.
    std::vector<int> pictures;
    bool changed = false;
};

/// A canvas with kRows rows of a name, a level and a message, used as a ring, and the world channel's buffer.
class HandWindow {
public:
    HandWindow() {
        Folders();
        const Handle<engine::Node> canvas = engine::Node::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        m_content = support::Rect("Content", canvas, {600, 484});
        for (int i = 0; i < kRows; ++i) {
            const Handle<engine::RectTransform> row = support::Rect("Row", &m_content->GetNode(), {500, 80});
            const Handle<engine::Text> text = support::Part<engine::Text>(&row->GetNode(), "Text", {300, 40});
            m_rows.push_back({.rect = row.Get(),
                              .field = text->GetNode().GetComponent<engine::RectTransform>().Get(),
                              .text = text.Get(),
                              .name = support::Part<engine::Text>(&row->GetNode(), "Name", {200, 20}).Get(),
                              .level = support::Part<engine::Text>(&row->GetNode(), "Lv", {40, 20}).Get()});
        }
        for (int code = 1; code <= kEmoticons; ++code) {
            m_emoticons.emplace(std::to_string(code),
                                engine::ReplaceAll(kEmoticonFormat, "{0}", std::to_string(code)));
        }
    }

    void Receive(std::string_view frame) {
        Said said;
        if (!Decode(frame, said) || said.channel != kWorld || kPlayerLevel < said.min_level ||
            std::ranges::find(kBlackList, static_cast<std::uint32_t>(said.sender)) != kBlackList.end()) {
            return;
        }
        std::string message = ExpandEmoticons(said.text, m_emoticons);
        if (said.sender == static_cast<std::int32_t>(kPlayerId) && engine::Contains(message, kMarkedLink)) {
            for (std::optional<Link> link = FindLink(message, 0); link;
                 link = FindLink(message, link->position + link->length)) {
                if (engine::Contains(link->target, kMarkedLink)) {
                    message = engine::ReplaceAll(link->target, kMarkedLinkPrefix, "");
                    break;
                }
            }
        }
        HandRow& row = m_rows[m_next];
        m_next = (m_next + 1) % m_rows.size();
        const std::string shown = Shown(message);
        row.pictures.clear();
        // Each "<quad size=" up to its "/>" is a picture.
        for (std::size_t quad = shown.find(kQuad); quad != std::string::npos;
             quad = shown.find(kQuad, shown.find("/>", quad))) {
            if (shown.find("/>", quad) == std::string::npos) {
                break;
            }
            row.pictures.push_back(engine::Utf16Length(std::string_view(shown).substr(0, quad)));
        }
        row.text->SetText(shown);
        row.name->SetText(said.name);
        row.level->SetText(std::to_string(said.level));
        row.changed = true;
        // One message in two buffers that drop it at different times, as the window's are.
        const auto kept = std::make_shared<const Said>(std::move(said));
        Keep(m_kept, kKept, kept);
        Keep(m_all, GameLogic::ChatInterface::kCombinedMaxBuf, kept);
    }

    /// Sizes the rows given new text to it and stacks all from the newest up.
    void Layout() {
        for (HandRow& row : m_rows) {
            if (row.changed) {
                const float width = std::min(row.text->PreferredWidth(), 300.0f);
                const float height = row.text->PreferredHeight();
                row.field->SetSize({width, height});
                row.rect->SetSize({500, std::max(80.0f, height + 40)});
                row.changed = false;
            }
        }
        float y = 0;
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            HandRow& row = m_rows[(m_next + m_rows.size() - 1 - i) % m_rows.size()];
            row.rect->SetAnchoredPosition({0, y});
            y += row.rect->Size().y;
        }
        m_content->SetSize(engine::RectAxis::Vertical, y);
    }

    std::size_t Kept() const { return m_kept.size(); }

private:
    using Buffer = std::deque<std::shared_ptr<const Said>>;

    static void Keep(Buffer& buffer, std::size_t most, const std::shared_ptr<const Said>& said) {
        if (buffer.size() == most) {
            buffer.pop_front();
        }
        buffer.push_back(said);
    }

    Handle<engine::RectTransform> m_content;
    std::vector<HandRow> m_rows;
    std::size_t m_next = 0;
    std::unordered_map<std::string, std::string> m_emoticons;
    /// The world channel's, and the combined view's.
    Buffer m_kept;
    Buffer m_all;
};

void IntoRowsByHand(benchmark::State& state) {
    static HandWindow* const window = new HandWindow();
    for (auto _ : state) {
        for (const std::string& frame : Frames()) {
            window->Receive(frame);
        }
        window->Layout();
        RunFrame();
    }
    if (window->Kept() != kKept) {
        state.SkipWithError("the buffer does not hold its messages");
    }
}

}  // namespace

TOLVANE_FIGURE("chat-receive", 3, IntoTheChatWindow, IntoRowsByHand);

}  // namespace tolvane::bench
