/*
 * Loads the chat settings from a data file on first use and keeps one shared copy until Unload.
 * GetChatSettings calls Read, which takes the values strictly in file order. MaxInput and MaxEmot
 * are static, so the load sets them for everyone and Unload does not reset them.
 */
#include "chat/settings/chat_settings.h"

#include <memory>
#include <optional>

#include "config/table/raw_data_collection.h"
#include "core/io/raw_file.h"

namespace GameLogic {
namespace {

engine::Color ReadColor(ConfigData::RawFile& file) {
    engine::Color color;
    color.r = file.ReadFloat();
    color.g = file.ReadFloat();
    color.b = file.ReadFloat();
    color.a = file.ReadFloat();
    return color;
}

void ReadPairs(ConfigData::RawFile& file, engine::OrderedMap<int, int>& into) {
    for (int count = file.ReadCount(); count > 0; --count) {
        // The key is read in its own statement because C++ does not fix the order in which
        // arguments are evaluated; two reads inside the call could swap key and value.
        const int key = file.ReadInt();
        into.Add(key, file.ReadInt());
    }
}

std::optional<ChatSettings>& Loaded() {
    static std::optional<ChatSettings> mChatSettings;
    return mChatSettings;
}

}  // namespace

// A reference obtained here dangles after Unload; the next call reads the file again.
ChatSettings& ChatSettings::GetChatSettings() {
    std::optional<ChatSettings>& settings = Loaded();
    if (!settings) {
        ConfigData::RawFile file;
        file.ReadData(ConfigData::RawDataConfig::s_RootPath, cDataPath);
        settings = Read(file);
    }
    return *settings;
}

void ChatSettings::Unload() {
    Loaded().reset();
}

ChatSettings ChatSettings::Read(ConfigData::RawFile& file) {
    ChatSettings settings;
    ReadPairs(file, settings.flags);
    ReadPairs(file, settings.crown);
    for (int rows = file.ReadCount(); rows > 0; --rows) {
        const int channel = file.ReadInt();
        Chat_requirement row;
        row.level = file.ReadInt();
        row.vip = file.ReadInt();
        row.cost = file.ReadInt();
        row.cdtime = file.ReadInt();
        // The channel list is preceded by its own count, so rows vary in length, and a read left
        // out or added shifts everything after it.
        for (int count = file.ReadCount(); count > 0; --count) {
            row.recv_channel->push_back(file.ReadInt());
        }
        row.quickstyle_namefmt = file.ReadString();
        row.quickstyle_namecolor = ReadColor(file);
        row.quickstyle_textcolor = ReadColor(file);
        row.fullstyle_namefmt = file.ReadString();
        row.fullstyle_namecolor = ReadColor(file);
        row.fullstyle_textcolor = ReadColor(file);
        row.icon = file.ReadString();
        row.maxBuf = file.ReadInt();
        settings.channel_settings.Add(channel, std::move(row));
    }
    MaxInput = file.ReadInt();
    MaxEmot = file.ReadInt();
    return settings;
}

}  // namespace GameLogic
