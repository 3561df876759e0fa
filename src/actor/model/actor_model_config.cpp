/*
 * Holds the model tables for all builders in one static object and answers row lookups from it.
 * LoadModelConfig fills it from a JSON document: first the part names and the body table, then one
 * table per body part, then the parts that share another part's table, and last the wing, zhibao,
 * halo and rune tables. The getters return null when a table is not loaded, so callers must check
 * the result. ClearModelConfig or UnloadAllModelTables has to empty the part tables before a
 * further LoadModelConfig takes effect.
 */
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "actor/model/actor_model_builder.h"
#include "config/models/common_config_model.h"
#include "engine/assets/json.h"
#include "engine/base/enum_names.h"
#include "engine/base/error.h"
#include "engine/base/log.h"

namespace ActorSystem {
namespace {

// Loops count from 0 up to, but not including, MAX, so the part values have to stay contiguous
// from 0 with MAX last.
constexpr int kPartCount = static_cast<int>(eBodyParts::MAX);

// A null pointer means that the table has not been loaded, and the getters test for just that. The
// part tables are keyed by part name, not by enum value.
struct ModelTables {
    std::unique_ptr<ActorModelBuilder::BodyTable> s_bodyConfig;
    std::unique_ptr<ActorModelBuilder::PartTable> s_commonAttachmentInfo;
    /// Two names may share one table.
    std::unordered_map<std::string, std::shared_ptr<ActorModelBuilder::PartTable>> s_attachmentConfig;
    std::unique_ptr<ConfigData::RawDataIntDictionary<ConfigData::zhibaomodelconfig>> s_zhibaomodelconfig;
    std::unique_ptr<ConfigData::RawDataIntDictionary<ConfigData::wingshowconfig>> s_wingshowconfig;
    std::unique_ptr<ConfigData::RawDataIntDictionary<ConfigData::haloconfig>> s_haloconfig;
    std::unique_ptr<ConfigData::RawDataIntDictionary<ConfigData::runeconfig>> s_runeconfig;
    std::unordered_map<std::string, eBodyParts> sBodyPartNameToEnum;
    std::unordered_set<std::string> render_body;
};

// A function-local static is built on the first call, so the tables exist whichever caller comes
// first, static initialisers included.
ModelTables& Tables() {
    static ModelTables tables;
    return tables;
}

}  // namespace

void ActorModelBuilder::SetupBodyParts() {
    ModelTables& tables = Tables();
    // A repeated set-up starts from nothing rather than adding to what the last one left.
    tables.sBodyPartNameToEnum.clear();
    tables.render_body.clear();
    for (int value = 0; value < kPartCount; ++value) {
        const std::string name = engine::EnumName(static_cast<eBodyParts>(value));
        tables.sBodyPartNameToEnum.emplace(name, static_cast<eBodyParts>(value));
    }
    // With no common row the set stays empty and IsTagRenderBody answers false for every tag;
    // set-up goes on with a warning only.
    if (const ConfigData::commonconfig* common = ConfigData::CommonConfigModel::GetConfig()) {
        tables.render_body.insert(common->TagRenderBody_Parts.begin(), common->TagRenderBody_Parts.end());
    } else {
        engine::LogWarning("SetupBodyParts: the common configuration has no row");
    }
}

void ActorModelBuilder::LoadBodyConfig(const std::string& path) {
    Tables().s_bodyConfig = std::make_unique<BodyTable>(path);
}

// The rows are read before the table is registered, so a read that throws leaves no entry behind.
// emplace does not overwrite: on a duplicate part the first table stays and the call throws.
void ActorModelBuilder::LoadConfig(eBodyParts key, const std::string& path) {
    auto table = std::make_shared<PartTable>(path);
    table->ReadAll();
    if (!Tables().s_attachmentConfig.emplace(GetPartName(key), std::move(table)).second) {
        throw engine::Error("the table of {0} is registered twice", GetPartName(key));
    }
}

// Gives dst the table of src by sharing the pointer, so no rows are read twice. The table of src
// must be registered already, and dst must not have one.
void ActorModelBuilder::RedirectConfig(eBodyParts src, eBodyParts dst) {
    ModelTables& tables = Tables();
    const auto source = tables.s_attachmentConfig.find(GetPartName(src));
    if (source == tables.s_attachmentConfig.end()) {
        throw engine::Error("{0} shares the table of {1}, which has none", GetPartName(dst),
                            GetPartName(src));
    }
    if (!tables.s_attachmentConfig.emplace(GetPartName(dst), source->second).second) {
        throw engine::Error("the table of {0} is registered twice", GetPartName(dst));
    }
}

// Unlike LoadConfig, a second call replaces the table instead of throwing, and nothing calls
// ReadAll on it here.
void ActorModelBuilder::LoadCommomAttachConfig(const std::string& path) {
    Tables().s_commonAttachmentInfo = std::make_unique<PartTable>(path);
}

void ActorModelBuilder::LoadZhiBaoConfig() {
    Tables().s_zhibaomodelconfig =
        std::make_unique<ConfigData::RawDataIntDictionary<ConfigData::zhibaomodelconfig>>();
    Tables().s_zhibaomodelconfig->ReadAll();
}

void ActorModelBuilder::LoadWingShowConfig() {
    Tables().s_wingshowconfig =
        std::make_unique<ConfigData::RawDataIntDictionary<ConfigData::wingshowconfig>>();
    Tables().s_wingshowconfig->ReadAll();
}

void ActorModelBuilder::LoadHaloConfig() {
    Tables().s_haloconfig = std::make_unique<ConfigData::RawDataIntDictionary<ConfigData::haloconfig>>();
    Tables().s_haloconfig->ReadAll();
}

void ActorModelBuilder::LoadRuneConfig() {
    Tables().s_runeconfig = std::make_unique<ConfigData::RawDataIntDictionary<ConfigData::runeconfig>>();
    Tables().s_runeconfig->ReadAll();
}

void ActorModelBuilder::LoadModelConfig(std::string_view load_config_json) {
    // The part tables double as the mark for "already loaded": once one is registered, further
    // calls return before the JSON is parsed. A document that registers none leaves the mark
    // unset, and the next call loads again.
    if (!Tables().s_attachmentConfig.empty()) {
        return;
    }
    const engine::JsonDocument document(load_config_json, "EntityBodyPartLoadConfig");
    const engine::Authored config = document.Root();
    if (!config.IsRecord()) {
        throw engine::FormatError("EntityBodyPartLoadConfig is not a JSON object");
    }
    const auto part_of = [](const engine::Authored& number) {
        return static_cast<eBodyParts>(engine::AsInt(number));
    };
    SetupBodyParts();
    LoadBodyConfig(config["bodyConfig"].AsText());
    if (const auto entries = config.Find("loadConfig")) {
        for (const engine::Authored& entry : entries->Items()) {
            const eBodyParts part = part_of(entry["bodyPart"]);
            const std::string& file = entry["bodyFile"].AsText();
            // COMMON gets a table outside the map, and its rows are read through GetCommonConfig
            // rather than GetAttachmentConfig.
            if (part == eBodyParts::COMMON) {
                LoadCommomAttachConfig(file);
            } else {
                LoadConfig(part, file);
            }
        }
    }
    // This runs after the whole loadConfig list because each source must exist by then. Entries
    // apply in order, so a chain works only forwards: 1 to 2 followed by 2 to 3 is accepted, but
    // with 2 to 3 first, and no table for 2, RedirectConfig throws.
    if (const auto entries = config.Find("redirect")) {
        for (const engine::Authored& entry : entries->Items()) {
            RedirectConfig(part_of(entry["bodyPart0"]), part_of(entry["bodyPart1"]));
        }
    }
    LoadWingShowConfig();
    LoadZhiBaoConfig();
    LoadHaloConfig();
    LoadRuneConfig();
}

// Asks each loaded table for row 0 and drops the result, so the call matters only for what a
// lookup does to the table. The body and common tables had no ReadAll when they were loaded. The
// part, halo and rune tables are not touched.
void ActorModelBuilder::ReadModelTables() {
    ModelTables& tables = Tables();
    if (tables.s_bodyConfig) {
        tables.s_bodyConfig->Get(0);
    }
    if (tables.s_commonAttachmentInfo) {
        tables.s_commonAttachmentInfo->Get(0);
    }
    if (tables.s_zhibaomodelconfig) {
        tables.s_zhibaomodelconfig->Get(0);
    }
    if (tables.s_wingshowconfig) {
        tables.s_wingshowconfig->Get(0);
    }
}

// Drops the part tables only. A table shared by two names is freed once both entries are gone; the
// other tables stay until the next load replaces them.
void ActorModelBuilder::ClearModelConfig() {
    Tables().s_attachmentConfig.clear();
}

// Assigning a fresh object frees every table and also empties the name map, after which
// GetPartEnum falls back to its scan.
void ActorModelBuilder::UnloadAllModelTables() {
    Tables() = ModelTables{};
}

// The list is built once and lives outside ModelTables, so returned references stay valid after
// the tables are unloaded.
const std::string& ActorModelBuilder::GetPartName(eBodyParts et) {
    static const std::vector<std::string> sBodyPartsIntToString = [] {
        std::vector<std::string> all;
        for (int part = 0; part < kPartCount; ++part) {
            all.push_back(engine::EnumName(static_cast<eBodyParts>(part)));
        }
        return all;
    }();
    return engine::At(sBodyPartsIntToString, static_cast<int>(et));
}

eBodyParts ActorModelBuilder::GetPartEnum(std::string_view key) {
    const auto found = Tables().sBodyPartNameToEnum.find(std::string(key));
    if (found != Tables().sBodyPartNameToEnum.end()) {
        return found->second;
    }
    // The scan runs only while the name map is empty, that is before SetupBodyParts or after an
    // unload. Once the map is filled the loop ends at its first test, and an unknown name costs a
    // single lookup before UNKNOWN is returned.
    for (int part = 0; part < kPartCount && Tables().sBodyPartNameToEnum.empty(); ++part) {
        if (engine::EnumName(static_cast<eBodyParts>(part)) == key) {
            return static_cast<eBodyParts>(part);
        }
    }
    return eBodyParts::UNKNOWN;
}

const ConfigData::charModelInfo* ActorModelBuilder::GetBodyConfig(int modelID) {
    const ModelTables& tables = Tables();
    // A table that is not loaded gives null silently; a missing row gives null with a warning.
    if (!tables.s_bodyConfig) {
        return nullptr;
    }
    const ConfigData::charModelInfo* row = tables.s_bodyConfig->Get(modelID);
    if (!row) {
        engine::LogWarning("charactermodelconfig has no row {0}", modelID);
    }
    return row;
}

const ConfigData::attachmentInfo* ActorModelBuilder::GetAttachmentConfig(const std::string& eType,
                                                                         int modelID) {
    // A part without a table is logged as an error, a missing row only as a warning. Both return
    // null.
    const auto table = Tables().s_attachmentConfig.find(eType);
    if (table == Tables().s_attachmentConfig.end()) {
        engine::LogError("LoadMainAsset No Config Defined {0} : {1}", eType, modelID);
        return nullptr;
    }
    const ConfigData::attachmentInfo* row = table->second->Get(modelID);
    if (!row) {
        engine::LogWarning("the attachment table of {0} has no row {1}", eType, modelID);
    }
    return row;
}

// No log on a miss, here and in the four getters below, so a caller that needs a trace has to
// write its own.
const ConfigData::attachmentInfo* ActorModelBuilder::GetCommonConfig(int modelID) {
    return Tables().s_commonAttachmentInfo ? Tables().s_commonAttachmentInfo->Get(modelID) : nullptr;
}

const ConfigData::zhibaomodelconfig* ActorModelBuilder::GetZhiBaoConfig(int modelID) {
    return Tables().s_zhibaomodelconfig ? Tables().s_zhibaomodelconfig->Get(modelID) : nullptr;
}

const ConfigData::wingshowconfig* ActorModelBuilder::GetWingShowConfig(int modelID) {
    return Tables().s_wingshowconfig ? Tables().s_wingshowconfig->Get(modelID) : nullptr;
}

const ConfigData::haloconfig* ActorModelBuilder::GetHaloConfig(int haloID) {
    return Tables().s_haloconfig ? Tables().s_haloconfig->Get(haloID) : nullptr;
}

const ConfigData::runeconfig* ActorModelBuilder::GetRuneConfig(int runeID) {
    return Tables().s_runeconfig ? Tables().s_runeconfig->Get(runeID) : nullptr;
}

bool ActorModelBuilder::IsTagRenderBody(const std::string& tag) {
    return Tables().render_body.contains(tag);
}

}  // namespace ActorSystem
