/*
 * Prepares what the chat views need in a test: a settings file, a main player and the node trees
 * that the views would get from prefabs. FileBytes writes the binary fields, SettingsBytes puts
 * them in order, and WriteChatSettings stores the result where the game's config root points.
 * MakeChatList assembles the list from the templates below it, all of them built on Rect, which
 * lays things out from the top left.
 */
#include "support/game/chat_views.h"

#include "chat/settings/chat_settings.h"
#include "chat/views/chat_box_list.h"
#include "chat/views/chat_boxes.h"
#include "config/table/raw_data_collection.h"
#include "control/player/player_avatar_control.h"
#include "core/io/data_loader.h"
#include "core/io/game_path.h"
#include "engine/canvas/controls/scrolling/scroll_rect.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text.h"
#include "engine/io/files.h"
#include "entity/creature/creature.h"
#include "net/attributes/actor_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "ui/images/image_loaders.h"
#include "ui/widgets/text/link_image_text.h"

namespace support {

using GameLogic::CSGUIChatBox;
using GameLogic::CSGUIChatBoxList;

FileBytes& FileBytes::Text16(std::string_view text) {
    // The length takes 16 bits, so the text may have at most 65535 bytes. It does not count the
    // closing zero: "ab" is written as 2, 'a', 'b', 0. An empty text is the length alone, with no
    // zero after it.
    const auto count = static_cast<std::uint16_t>(text.size());
    Raw(&count, sizeof count);
    if (count > 0) {
        m_bytes += text;
        m_bytes += '\0';
    }
    return *this;
}

FileBytes& FileBytes::Text7(std::string_view text) {
    // Writes the length seven bits at a time, lowest first, with the high bit set while more
    // follow: 300 becomes AC 02. The loop has no condition of its own because a length of 0 must
    // still write one byte.
    for (std::size_t rest = text.size();; rest >>= 7) {
        m_bytes += static_cast<char>((rest & 0x7F) | (rest > 0x7F ? 0x80 : 0));
        if (rest <= 0x7F) {
            break;
        }
    }
    m_bytes += text;
    return *this;
}

namespace {

// The file has no field names, so the order and width of these writes are the format. The number
// of received channels comes before the channels themselves.
void ChannelRowBytes(FileBytes& file, const ChannelRow& row) {
    file.Int(row.channel).Int(row.level).Int(0).Int(0).Int(row.cdtime).Int(static_cast<int>(row.recv.size()));
    for (const int channel : row.recv) {
        file.Int(channel);
    }
    file.Text16("").Color(1, 1, 1, 1).Color(1, 1, 1, 1).Text16("{0}").Color(1, 0, 0, 1).Color(0, 0, 0, 1);
    file.Text16("icon").Int(row.maxBuf);
}

}  // namespace

std::string SettingsBytes(const std::vector<ChannelRow>& rows, int max_input, int max_emot) {
    FileBytes file;
    // Four fixed numbers lead the file, and the row count must directly precede the rows. The two
    // limits follow the last row.
    file.Int(1).Int(7).Int(70).Int(0).Int(static_cast<int>(rows.size()));
    for (const ChannelRow& row : rows) {
        ChannelRowBytes(file, row);
    }
    file.Int(max_input).Int(max_emot);
    return file.Bytes();
}

void WriteChatSettings(const std::string& bytes) {
    // A reference to the game's own setting: filling it in here also changes where other config is
    // looked up, and it stays so after the call. A root that is already set is kept.
    std::string& root = ConfigData::RawDataConfig::s_RootPath;
    if (root.empty()) {
        root = GameCore::GamePath::WritablePath();
    }
    const std::string path = ConfigData::DataLoader::DiskPath(root, GameLogic::ChatSettings::cDataPath);
    engine::CreateFolder(engine::Path(path).parent_path());
    engine::ReplaceFile(path, std::string_view(bytes));
}

MainPlayer MakeMainPlayer(std::uint32_t id, int level, std::string name) {
    MainPlayer made;
    made.record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
    // The record stores a signed id, so one above 2147483647 turns negative: 4294967295 is stored
    // as -1.
    made.record->set_id(static_cast<int>(id));
    made.record->set_level(level);
    made.record->set_type(static_cast<int>(ConfigData::eEntityType::TYPE_MAIN_PLAYER));
    made.creature = engine::Node::Create("player")->AddComponent<GameLogic::Creature>();
    // The record is complete before the creature gets it, and the creature has its record and name
    // before it becomes the player's avatar. Whatever reacts to either step then finds the values
    // in place.
    made.creature->SetEntityAttr(made.record);
    made.creature->SetEntityName(std::move(name));
    // The avatar is shared state: it outlives this call, and a second player made here takes the
    // place of the first.
    GameState::PlayerAvatarControl::SetPlayerAvatar(made.creature);
    return made;
}

engine::Handle<engine::RectTransform> Rect(std::string name, engine::Handle<engine::Node> parent,
                                           engine::Vector2 size, engine::Vector2 place) {
    // Without a parent the node starts dormant, which suits templates and trees that are still
    // being put together.
    const engine::Handle<engine::Node> node =
        parent ? engine::Node::Create(std::move(name), parent) : engine::Node::CreateDormant(std::move(name));
    const engine::Handle<engine::RectTransform> rect = node->AddComponent<engine::RectTransform>();
    // Both anchors and the pivot sit at the top left. As the anchors coincide, the size delta is
    // the size itself, and a place of {100, -30} is 100 to the right of the parent's corner and 30
    // below it.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(place);
    return rect;
}

engine::Handle<CSGUI::CSGUIImage> Icon(engine::Handle<engine::Node> parent, std::string name) {
    const engine::Handle<engine::Image> image = Part<engine::Image>(parent, std::move(name), {20, 20});
    // Sits on the same node as the engine image that it controls.
    const engine::Handle<CSGUI::CSGUIImage> icon = image->GetNode().AddComponent<CSGUI::CSGUIImage>();
    icon->IconImage = image;
    return icon;
}

engine::Handle<engine::Node> BubbleTemplate(bool left_to_right, ChatLabel label) {
    const engine::Handle<engine::Node> root = &Rect("Bubble", nullptr, {500, 80})->GetNode();
    engine::Node::Create("top", root);
    constexpr engine::Vector2 kFieldSize{300, 40};
    constexpr engine::Vector2 kFieldPlace{100, -30};
    // The explicit handle gives both branches the same type. The bubble then holds a link label as
    // a plain Text, so the choice shows only in the component on the node.
    const engine::Handle<engine::Text> field =
        label == ChatLabel::Links ? engine::Handle<engine::Text>(Part<CSGUI::LinkImageText>(
                                        root, "ChatField", kFieldSize, kFieldPlace))
                                  : Part<engine::Text>(root, "ChatField", kFieldSize, kFieldPlace);
    const engine::Handle<engine::Image> background = Part<engine::Image>(root, "BG", {330, 60}, {90, -20});
    const engine::Handle<engine::Node> voice = &Rect("Voice", root, {60, 40}, {100, -20})->GetNode();
    // A child of the voice node and not of the root, so it is shown and hidden along with it.
    const engine::Handle<engine::Text> length = Part<engine::Text>(voice, "Length", {60, 40});
    const engine::Handle<CSGUIChatBox> box = root->AddComponent<CSGUIChatBox>();
    box->ChatField = field;
    box->NameText = Part<engine::Text>(root, "Name", {200, 20}, {100, 0});
    box->LvText = Part<engine::Text>(root, "Lv", {40, 20});
    box->ChatBG = background;
    box->Voice = voice;
    // The box takes the node of the length text here, where its other labels are taken as
    // components.
    box->VoiceLength = &length->GetNode();
    box->LeftToRight = left_to_right;
    box->ChannelIcon = Icon(root, "Channel");
    box->HeadIcon = Icon(root, "Head");
    return root;
}

engine::Handle<engine::Node> SimpleTemplate() {
    const engine::Handle<engine::Node> root = &Rect("Simple", nullptr, {400, 30})->GetNode();
    const engine::Handle<engine::Text> field = Part<engine::Text>(root, "ChatField", {380, 30}, {10, 0});
    root->AddComponent<GameLogic::CSGUIChatBoxSimple>()->ChatField = field;
    return root;
}

engine::Handle<engine::Node> TimeTemplate() {
    const engine::Handle<engine::Node> root = &Rect("Time", nullptr, {500, 28})->GetNode();
    const engine::Handle<engine::Text> field = Part<engine::Text>(root, "ChatField", {200, 28});
    root->AddComponent<GameLogic::ChatTimeScript>()->ChatField = field;
    return root;
}

engine::Handle<CSGUIChatBoxList> MakeChatList(engine::Node& canvas, const std::string& parent_name,
                                              ChatLabel label) {
    const engine::Handle<engine::Node> parent = &Rect(parent_name, &canvas, {600, 484})->GetNode();
    // Made without a parent, so the list stays dormant while its parts are filled in below.
    const engine::Handle<engine::RectTransform> view = Rect("List", nullptr, {600, 484});
    const engine::Handle<engine::RectTransform> content = Rect("Content", &view->GetNode(), {600, 484});
    const engine::Handle<engine::ScrollRect> scroll = view->GetNode().AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    // The scroll rect is its own viewport. The content starts at the same size, 600 by 484, so at
    // first there is nothing to scroll.
    scroll->SetViewport(view);
    scroll->SetScrollsHorizontally(false);
    const engine::Handle<CSGUIChatBoxList> list = view->GetNode().AddComponent<CSGUIChatBoxList>();
    // The order matters, as the list can tell the templates apart by position: simple first, then
    // the bubble with LeftToRight set, then the one without.
    list->ChatPrefab = {SimpleTemplate(), BubbleTemplate(true, label), BubbleTemplate(false, label)};
    list->ChatTime = TimeTemplate();
    list->Content = content;
    list->ViewPort = view;
    // Comes last, so that the list joins the canvas with every field set. KeepLocal keeps the
    // place relative to the parent, which leaves the list in the parent's top left corner.
    view->GetNode().SetParent(parent, engine::Placement::KeepLocal);
    return list;
}

}  // namespace support
