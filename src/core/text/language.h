#pragma once

#include <string>
#include <string_view>

#include "engine/base/delegate.h"
#include "engine/base/text/text.h"

namespace GameCore {

/// The texts that the player reads, by key.
class Language {
public:
    /// None for a key that has no text.
    using Lookup = engine::Delegate<engine::OptionalText(const std::string& key)>;

    /// The language table lies in config/, which installs the way to it.
    static void SetLookup(Lookup lookup);
    static const Lookup& InstalledLookup();

    /// Loads the table now. Until then every key answers itself, so that no text asks for the table before
    /// the data has been installed.
    static void Init();
    /// Every key answers itself again, until the next Init.
    static void Unload();
    /// The key itself when it has no text.
    static std::string Get(std::string_view key);
};

}  // namespace GameCore
