#include "chat/voice/voice_toast.h"

#include "engine/base/log.h"
#include "ui/core/gui_manager.h"

namespace GameLogic {

void VoiceToast(const std::string& text) {
    constexpr float kSeconds = 3;
    if (const engine::Handle<CSGUI::CSGUIManager> ui = CSGUI::CSGUIManager::Instance()) {
        ui->ShowToast(text, kSeconds);
    } else {
        engine::Log("[voice] {0}", text);
    }
}

}  // namespace GameLogic
