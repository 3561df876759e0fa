#include "core/logging/player_notices.h"

namespace GameCore {
namespace {

IPlayerNotices*& Installed() {
    // Made on first use, so that an installation during static start-up finds it.
    static IPlayerNotices* notices = nullptr;
    return notices;
}

}  // namespace

void PlayerNotices::Install(IPlayerNotices* notices) {
    Installed() = notices;
}

void PlayerNotices::SendPlayerNotify(std::string_view message) {
    if (IPlayerNotices* notices = Installed(); notices) {
        notices->SendPlayerNotify(message);
    }
}

void PlayerNotices::SendPlayerWarning(std::string_view message) {
    if (IPlayerNotices* notices = Installed(); notices) {
        notices->SendPlayerWarning(message);
    }
}

}  // namespace GameCore
