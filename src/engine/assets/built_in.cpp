/*
 * Serves built-in assets from two places: first those registered by code, made on first request
 * and then kept, and after them the bundle over the assets folder, which opens on first use. One
 * shared State holds both, together with the scene names. Settings are read once for each folder
 * chosen.
 */
#include "engine/assets/built_in.h"

#include <unordered_map>

#include "engine/assets/kinds/load_context.h"
#include "engine/base/immortal.h"
#include "engine/base/text/text.h"
#include "engine/scene/frame/application.h"
#include "engine/scene/graph/layers.h"
#include "engine/scene/types/field_codec.h"

namespace engine::BuiltIn {
namespace {

constexpr std::string_view kSettingsFile = "settings.json";

struct Generated {
    std::string name;
    Shared<Asset> (*make)() = nullptr;
    Shared<Asset> asset;
};

struct State {
    Shared<Bundle> bundle;
    /// By name in lower case.
    std::unordered_map<std::string, Generated> generated;
    std::vector<std::string> scene_names;
    bool settings_applied = false;
};

void ReadSettings(const Authored& settings) {
    if (const auto scenes = settings.Find("scenes")) {
        Immortal<State>().scene_names = ReadAs<std::vector<std::string>>(*scenes);
    }
    if (const auto layers = settings.Find("layers")) {
        for (const std::string& name : layers->Keys()) {
            // The key is the name and the value the index: {"Water": 4} names layer 4 "Water".
            Layers::SetName(static_cast<int>((*layers)[name].AsInteger(0, Layers::kCount - 1)), name);
        }
    }
}

}  // namespace

Bundle& GetBundle() {
    const State& state = Immortal<State>();
    if (!state.bundle) {
        // UseFolder fills the same State that `state` refers to, so the bundle is there on return.
        UseFolder(Application::AssetsFolder());
    }
    return *state.bundle;
}

void UseFolder(const Path& folder) {
    State& state = Immortal<State>();
    // Comes first, so that a folder that fails to open leaves the old bundle and settings in
    // place. Generated assets and layer names already given stay as they are.
    state.bundle = Bundle::FromFolder(folder);
    state.scene_names.clear();
    state.settings_applied = false;
}

bool Register(std::string_view name, Shared<Asset> (*make)()) {
    // A later registration under the same name, whatever its case, replaces the earlier one and
    // drops the asset made from it.
    Immortal<State>().generated[ToLower(name)] = {std::string(name), make, nullptr};
    return true;
}

Shared<Asset> Load(std::string_view name, const WantedClass& wanted) {
    auto& all = Immortal<State>().generated;
    if (const auto found = all.find(ToLower(name)); found != all.end()) {
        Generated& generated = found->second;
        if (!generated.asset) {
            generated.asset = generated.make();
            if (generated.asset->Name().empty()) {
                generated.asset->SetName(generated.name);
            }
        }
        // A generated asset of another class does not end the search, since the bundle may hold a
        // fitting one under that name.
        if (wanted.matches(*generated.asset)) {
            return generated.asset;
        }
    }
    return GetBundle().Load(name, wanted);
}

void ApplySettings() {
    State& state = Immortal<State>();
    if (state.settings_applied) {
        return;
    }
    if (std::optional<Bytes> content = GetBundle().ReadEntry(kSettingsFile)) {
        LoadContext context(GetBundle(), kSettingsFile, std::move(*content));
        ReadSettings(context.Json());
    }
    // Reached without a settings file too, but not after an exception, so a failed read is tried
    // again on the next call.
    state.settings_applied = true;
}

const std::vector<std::string>& SceneNames() {
    ApplySettings();
    return Immortal<State>().scene_names;
}

}  // namespace engine::BuiltIn
