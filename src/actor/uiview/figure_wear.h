#pragma once

#include "actor/model/body_parts.h"

namespace ActorSystem {

class Actor;

/// Puts weapon `id` on the hand point that its attachment row names; an id without a row changes nothing.
void WearWeapon(Actor& actor, int id);

/// Takes off what `part` wears for id 0; otherwise puts attachment `id` on it.
void WearAttachment(Actor& actor, eBodyParts part, int id);

}  // namespace ActorSystem
