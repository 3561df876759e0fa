#include "chat/voice/voice_tag.h"

#include "engine/base/text/regex.h"

namespace GameLogic {

const engine::Regex& VoiceTagPattern() {
    static const engine::Regex pattern(R"(<v_o_i_c_e\s*len=(\d+)\s*id=(\w*.?\w*)\s*/>)");
    return pattern;
}

std::string MakeVoiceText(int len, std::string_view file_id, std::string_view text) {
    std::string tagged = "<v_o_i_c_e len=" + std::to_string(len) + " id=";
    tagged += file_id;
    tagged += " />";
    tagged += text;
    return tagged;
}

std::optional<std::string> VoiceFileId(std::string_view text) {
    if (const std::optional<engine::RegexMatch> tag = VoiceTagPattern().Find(text)) {
        // The pattern's "." takes the space that the writer puts before "/>".
        std::string_view id = tag->groups[2];
        while (!id.empty() && (id.back() == ' ' || id.back() == '\t')) {
            id.remove_suffix(1);
        }
        return std::string(id);
    }
    return std::nullopt;
}

bool IsSafeVoiceFileId(std::string_view file_id) {
    return !file_id.empty() && file_id != "." && file_id != ".." &&
           file_id.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace GameLogic
