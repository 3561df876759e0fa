// What the chat reads from the downloaded settings: the channel rules "chat_settings.bytes", the colour
// aliases "color_alias.bytes" that links are drawn in, the emoticon table "sprite_animations.bytes" whose
// formats received messages are expanded with, and the rich-text table "richtext.bytes". A damaged file
// raises or is refused; whatever is read must answer the chat's questions, and a received message is never
// lost to a bad format.
//
// Input: one byte that picks the file, then the file.

#include "chat/settings/chat_settings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "chat/settings/color_settings.h"
#include "chat/text/rich_text.h"
#include "config/table/raw_data_collection.h"
#include "core/io/data_loader.h"
#include "core/io/game_path.h"
#include "core/io/raw_file.h"
#include "core/loop/manager_root.h"
#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/scene/node.h"
#include "fuzz/fuzz_input.h"
#include "support/engine/frames.h"
#include "support/game/chat_views.h"
#include "support/game/game_fixture.h"
#include "ui/images/sprite_config.h"

namespace {

enum class File : std::uint8_t { Settings, ColorAliases, Emoticons, RichText, Count };

/// A received message with every kind of emoticon code and link.
constexpr const char* kMessage = "#1 #12 #123 #9999 <a;Sword;1;Item,5;/> <a;Here;#ff0000;Place,1,2;/> #0";

struct World {
    World() {
        engine::SetLogEnabled(false);
        GameCore::ManagerRoot::Create();
        // Puts the table root below the writable folder.
        support::WriteChatSettings(support::SettingsBytes({{.channel = 1, .recv = {1}}}, 50, 2));
    }

    support::GameFolders folders;
};

/// Where the game reads the file of that name below `root`.
void Put(const std::string& root, std::string_view name, const engine::Bytes& bytes) {
    const std::string path = ConfigData::DataLoader::DiskPath(root, name);
    engine::CreateFolder(engine::Path(path).parent_path());
    engine::ReplaceFile(path, engine::AsText(bytes));
}

std::string Writable() {
    return GameCore::GamePath::WritablePath();
}

void ReadSettings(const engine::Bytes& bytes) {
    ConfigData::RawFile file;
    file.ReadFromBytes(bytes);
    (void)GameLogic::ChatSettings::Read(file);
    // Every received message is expanded with the limit that the file gives.
    (void)GameLogic::DecodeEmot(kMessage, GameLogic::ChatSettings::MaxEmot);
}

void ReadColorAliases(const engine::Bytes& bytes) {
    Put(Writable(), GameLogic::ColorSettings::cDataPath, bytes);
    GameLogic::ColorSettings& colors = GameLogic::ColorSettings::Instance();
    colors.SetAliases(std::nullopt);
    colors.StartupApplication();
    for (const std::string& code : colors.GetAllColorCode()) {
        (void)colors.GetColor(code);
    }
    (void)GameLogic::LinksToColorText(kMessage);
}

void ReadEmoticons(const engine::Bytes& bytes) {
    Put(Writable(), CSGUI::SpriteConfig::kAnimationFile, bytes);
    engine::Guarded([] {
        CSGUI::SpriteConfig::Instance().ReadSpriteAnimation(Writable(), CSGUI::SpriteConfig::kAnimationFile);
    });
    // Whatever table was read, a message is expanded without an error.
    const std::string expanded = GameLogic::DecodeEmot(kMessage, 3);
    // The text between the codes is kept, whatever their formats make of the codes.
    if (expanded.find(" <a;Sword;1;Item,5;/> ") == std::string::npos) {
        std::abort();
    }
}

void ReadRichText(const engine::Bytes& bytes) {
    Put(ConfigData::RawDataConfig::s_RootPath, GameLogic::RichTextInterface::cDataPath, bytes);
    const engine::Handle<engine::Node> node = engine::Node::Create("RichText");
    const auto rich_text = node->AddComponent<GameLogic::RichTextInterface>();
    engine::Guarded([&] {
        (void)rich_text->GetIconName(1, 2);
        (void)rich_text->GetImageConf(1);
    });
    engine::DestroyNow(node);
    // Its memory goes at the end of the frame.
    support::RunFrames(1);
}

}  // namespace

TOLVANE_FUZZ_KEEPS(World)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Kept<World>();
    const auto picked = fuzz::Pick(data, size);
    if (!picked) {
        return 0;
    }
    const engine::Bytes bytes(picked->rest.begin(), picked->rest.end());
    const auto file = static_cast<File>(picked->pick % static_cast<std::uint8_t>(File::Count));
    switch (file) {
        case File::Settings:
            engine::Guarded([&] { ReadSettings(bytes); });
            break;
        case File::ColorAliases:
            engine::Guarded([&] { ReadColorAliases(bytes); });
            break;
        case File::Emoticons:
            ReadEmoticons(bytes);
            break;
        case File::RichText:
            ReadRichText(bytes);
            break;
        case File::Count:
            break;
    }
    return 0;
}
