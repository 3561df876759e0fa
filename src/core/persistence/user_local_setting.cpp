/*
 * Keeps one character's settings in memory and turns them into a single text and back. The
 * constructor works out the file path and loads at once; SaveChange writes the whole map again, so
 * changes that were not saved are lost with the object.
 */
#include "core/persistence/user_local_setting.h"

#include "core/io/file_helper.h"
#include "core/persistence/write_user_data_helper.h"

namespace GameCore {
namespace {

constexpr std::string_view kEscapedSemicolon = "$%^R";
constexpr std::string_view kEscapedEquals = "@#$!";

std::string Escape(std::string_view text) {
    // Neither token holds ';' or '=', so LoadSetting can split first and unescape afterwards:
    // "a;b=c" is stored as "a$%^Rb@#$!c".
    return engine::ReplaceAll(engine::ReplaceAll(text, ";", kEscapedSemicolon), "=", kEscapedEquals);
}

std::string Unescape(std::string_view text) {
    return engine::ReplaceAll(engine::ReplaceAll(text, kEscapedSemicolon, ";"), kEscapedEquals, "=");
}

}  // namespace

UserLocalSetting::UserLocalSetting(const std::string& actor_id)
    : m_file_path(WriteUserDataHelper(actor_id, "", "").FilePath("Setting")) {
    LoadSetting();
}

engine::OptionalText UserLocalSetting::Get(const std::string& key) const {
    const std::string* value = m_settings.Find(key);
    return value ? *value : engine::OptionalText();
}

void UserLocalSetting::SaveChange() const {
    std::string text;
    for (const auto& [key, value] : m_settings) {
        text += engine::Format("{0}={1};", Escape(key), Escape(value));
    }
    engine::ReplaceFile(m_file_path, text);
}

void UserLocalSetting::LoadSetting() {
    for (const std::string& entry : engine::Split(FileHelper::ReadFileText(m_file_path, false), ";")) {
        const std::vector<std::string> parts = engine::Split(entry, "=");
        // The empty piece after the last ';' is dropped here.
        if (parts.size() >= 2) {
            Set(Unescape(parts[0]), Unescape(parts[1]));
        }
    }
}

}  // namespace GameCore
