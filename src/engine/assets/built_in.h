#pragma once

#include "engine/assets/bundles/bundle.h"

/// What the application itself carries in its "assets" folder. References reach it as "builtin:NAME".
namespace engine::BuiltIn {

/// The folder as a bundle, which is not counted among the open ones.
Bundle& GetBundle();
/// Takes the built-in assets and the settings from another folder from now on.
void UseFolder(const Path& folder);

/// Offers an asset that code makes, such as a primitive mesh. Safe in a static initialiser.
bool Register(std::string_view name, Shared<Asset> (*make)());

Shared<Asset> Load(std::string_view name, const WantedClass& wanted);
/// By name or by path below the folder: "unlit" or "shaders/unlit". None when there is no such T.
template <class T = Asset>
Shared<T> Load(std::string_view name) {
    return Load(name, WantedClass::Of<T>()).template As<T>();
}

/// Reads "settings.json" and names the layers by it, unless that has been done. Loading any template or
/// scene does so too.
void ApplySettings();
/// The built-in scenes by build index.
const std::vector<std::string>& SceneNames();

}  // namespace engine::BuiltIn
