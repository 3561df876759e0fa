#pragma once

#include "core/lifetime/singleton.h"

namespace GameLogic {

/// The team of the main player. It holds nothing yet: teams are the scripts' business.
class TeamModel : public GameCore::Singleton<TeamModel> {};

}  // namespace GameLogic
