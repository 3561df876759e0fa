#include "chat/voice/voice_tag.h"

#include "chat/records/chat_context.h"
#include "engine/base/text/format.h"
#include "engine/base/text/regex.h"

namespace GameLogic {

engine::Regex VoiceTagPattern() {
    // The pattern is compiled once for each text that the scripts give.
    static std::string source;
    static std::optional<engine::Regex> pattern;
    if (!pattern || source != Chat().VoiceRegex) {
        pattern.emplace(Chat().VoiceRegex);
        source = Chat().VoiceRegex;
    }
    return *pattern;
}

std::string_view TrimVoiceFileId(std::string_view file_id) {
    while (!file_id.empty() && (file_id.back() == ' ' || file_id.back() == '\t')) {
        file_id.remove_suffix(1);
    }
    return file_id;
}

std::string MakeVoiceText(int len, std::string_view file_id, std::string_view text) {
    return engine::Format("<v_o_i_c_e len={0} id={1} />{2}", len, file_id, text);
}

std::optional<std::string> VoiceFileId(std::string_view text) {
    if (const std::optional<engine::RegexMatch> tag = VoiceTagPattern().Find(text)) {
        if (tag->groups.size() <= 2) {
            return std::nullopt;
        }
        return std::string(TrimVoiceFileId(tag->groups[2]));
    }
    return std::nullopt;
}

bool IsSafeVoiceFileId(std::string_view file_id) {
    return !file_id.empty() && file_id != "." && file_id != ".." &&
           file_id.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace GameLogic
