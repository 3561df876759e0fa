/*
 * Holds one shared slot for the installed floating texts: Install overwrites the pointer and
 * Installed reads it back.
 */
#include "script/facades/floating_texts.h"

#include "engine/base/immortal.h"

namespace GameLogic {

IFloatingTexts* IFloatingTexts::Installed() {
    return engine::Immortal<IFloatingTexts*>();
}

void IFloatingTexts::Install(IFloatingTexts* texts) {
    engine::Immortal<IFloatingTexts*>() = texts;
}

}  // namespace GameLogic
