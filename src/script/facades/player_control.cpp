/*
 * Keeps the installed IPlayerControl pointer in one engine::Immortal slot, which Installed reads
 * and Install overwrites, even with null.
 */
#include "script/facades/player_control.h"

#include "engine/base/immortal.h"

namespace GameLogic {

namespace {

IPlayerControl*& InstalledControl() {
    return engine::Immortal<IPlayerControl*>();
}

}  // namespace

IPlayerControl* IPlayerControl::Installed() {
    return InstalledControl();
}

void IPlayerControl::Install(IPlayerControl* control) {
    InstalledControl() = control;
}

}  // namespace GameLogic
