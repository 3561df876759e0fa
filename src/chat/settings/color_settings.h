#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/models/game_state_listener.h"
#include "core/lifetime/singleton.h"
#include "engine/base/bytes.h"
#include "engine/base/ordered_map.h"
#include "engine/math/color.h"

namespace GameLogic {

/// Colours by name, from "config/setting/color_alias.bytes": for chat links and for names elsewhere.
class ColorSettings : public GameCore::Singleton<ColorSettings>, public GameState::IGameStateListener {
public:
    static constexpr const char* cDataPath = "config/setting/color_alias.bytes";
    static constexpr const char* cColorFMT = "<color={0}>{1}</color>";

    struct ColorAlias {
        /// "#" and eight upper-case hexadecimal digits, RRGGBBAA.
        std::string color_code;
        engine::Color color;
    };
    using AliasTable = engine::OrderedMap<std::string, ColorAlias>;

    void StartupApplication() override;

    /// None when there is no such file. Raises for a repeated name or a file cut short.
    static std::optional<AliasTable> ReadColorAlias(const std::string& filepath, const std::string& filename);
    /// Opaque white, and an error in the log, for an unknown name.
    engine::Color GetColor(const std::string& name) const;
    /// An unknown name that starts with "#" is its own code; any other gives "#ffffffff".
    std::string GetColorCode(const std::string& name) const;
    /// The codes of the aliases named "0", "1", ..., and an empty text at the end.
    std::vector<std::string> GetAllColorCode() const;

    void SetAliases(std::optional<AliasTable> table) { mColorAlias = std::move(table); }

private:
    std::optional<AliasTable> mColorAlias;
};

}  // namespace GameLogic
