#pragma once

#include <string>

namespace GameLogic {

/// Shows a voice failure to the player for 3 seconds; without an interface it is only logged.
void VoiceToast(const std::string& text);

}  // namespace GameLogic
