#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Regex;
}

// A voice message is chat text that begins with a tag of the recording's length and file id, followed by
// what speech recognition heard.

namespace GameLogic {

/// The scripts' pattern of the tag (ChatContext::VoiceRegex): group 1 the length in seconds, group 2 the
/// file id.
engine::Regex VoiceTagPattern();
/// The pattern's "." takes the blank that the writer puts before "/>": the id without it.
std::string_view TrimVoiceFileId(std::string_view file_id);
/// The text of a voice message; `text` is taken as it stands.
std::string MakeVoiceText(int len, std::string_view file_id, std::string_view text);
/// The file id of the first tag in the text, without the blank before "/>"; none without a tag.
std::optional<std::string> VoiceFileId(std::string_view text);
/// Whether a file id may name a file in the voice folder: not empty, "." or "..", and with no path
/// separator or NUL. Ids come from other players.
bool IsSafeVoiceFileId(std::string_view file_id);

}  // namespace GameLogic
