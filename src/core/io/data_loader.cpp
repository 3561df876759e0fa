#include "core/io/data_loader.h"

#include <algorithm>

#include "core/io/game_path.h"
#include "engine/assets/bundles/bundle.h"
#include "engine/assets/kinds/text_asset.h"
#include "engine/base/error.h"
#include "engine/base/text/format.h"
#include "engine/base/text/text.h"
#include "engine/io/files.h"
#include "engine/scene/types/type.h"

namespace ConfigData {
namespace {

/// "config.setting.paths" for "config/Setting/paths.bytes".
std::string DottedName(std::string_view path) {
    std::string name = engine::ToLower(path);
    if (const std::size_t extension = name.rfind('.'); extension != std::string::npos && extension > 0) {
        name.resize(extension);
    }
    std::ranges::replace(name, '/', '.');
    return name;
}

engine::Shared<engine::TextAsset> TakeAsset(engine::Bundle& bundle, std::string_view name) {
    auto asset = bundle.Load<engine::TextAsset>(name);
    if (asset) {
        // A data file is read once, so the bundle need not keep it.
        bundle.Release(*asset);
    }
    return asset;
}

}  // namespace

REGISTER_CLASS(DataLoader, engine::Component);

void DataLoader::LoadStartupBundles() {
    LoadBaseBundle();
}

void DataLoader::LoadBaseBundle() {
    Instance()->m_base.Open(true);
}

void DataLoader::LoadBinaryBundle() {
    Instance()->m_binary.Open(false);
}

void DataLoader::LoadConfigBundle() {
    Instance()->m_config.Open(false);
    Instance()->m_data.Open(false);
}

engine::Bytes DataLoader::ReadData(std::string_view path) {
    return ReadAsset(path)->GetBytes();
}

engine::Bytes DataLoader::ReadData(std::string_view root, std::string_view file_name) {
    return s_data_from_bundle ? ReadData(file_name) : engine::ReadFile(DiskPath(root, file_name));
}

std::string DataLoader::ReadString(std::string_view root, std::string_view file_name) {
    if (s_data_from_bundle) {
        return engine::ToValidUtf8(ReadAsset(std::string(JsonData::DATA_PATH).append(file_name))->Text());
    }
    return engine::ToValidUtf8(engine::ReadTextFile(DiskPath(root, file_name)));
}

std::string DataLoader::DescribeData(std::string_view path) {
    if (!s_data_from_bundle) {
        return (engine::Path(GameCore::GamePath::WritablePath()) / path).string();
    }
    const std::string name = DottedName(path);
    const std::size_t group_end = name.find('.');
    if (group_end != std::string::npos && Instance()) {
        for (const DataBundle* data : Instance()->AllBundles()) {
            if (data->group == std::string_view(name).substr(0, group_end)) {
                return engine::Format("{0}:{1}", data->file_name, name.substr(group_end + 1));
            }
        }
    }
    return std::string(path);
}

std::string DataLoader::DiskPath(std::string_view root, std::string_view file_name) {
    if (!engine::IsContainedPath(file_name)) {
        throw engine::IoError("the data file {0} does not lie inside {1}", file_name, root);
    }
    return engine::Path(root) / file_name;
}

void DataLoader::WillDestroy() {
    SharedSingletonBehaviour::WillDestroy();
    for (DataBundle* data : AllBundles()) {
        if (const auto bundle = std::exchange(data->bundle, nullptr)) {
            bundle->Close(engine::LoadedAssets::Discard);
        }
    }
}

engine::Shared<engine::TextAsset> DataLoader::ReadAsset(std::string_view path) {
    const std::string name = DottedName(path);
    const std::size_t group_end = name.find('.');
    if (group_end == std::string::npos) {
        throw engine::IoError("unable to load {0}: it lies in no folder", path);
    }
    const DataBundle& data = Instance()->BundleOf(name.substr(0, group_end));
    if (!data.bundle) {
        throw engine::IoError("unable to load {0}: the bundle {1} is not open", path, data.file_name);
    }
    auto asset = TakeAsset(*data.bundle, name.substr(group_end + 1));
    if (!asset) {
        throw engine::IoError("unable to find asset {0} from bundle {1}", path, data.bundle->Name());
    }
    return asset;
}

DataLoader::DataBundle& DataLoader::BundleOf(std::string_view group) {
    for (DataBundle* data : AllBundles()) {
        if (data->group == group) {
            return *data;
        }
    }
    throw engine::IoError("unknown bundlename {0}", group);
}

void DataLoader::DataBundle::Open(bool older_copy_may_serve) {
    const engine::Path writable = engine::Path(GameCore::GamePath::WritableAssetBundlePath()) / file_name;
    const engine::Path packaged =
        engine::Path(GameCore::GamePath::StreamingAssetsAssetBundlePath()) / file_name;
    // These are read all over, so damage of any kind is looked for before a byte of them is used.
    const bool whole = !s_is_whole_copy || s_is_whole_copy(std::string(file_name));
    bundle = whole ? engine::Bundle::Open(writable) : nullptr;
    if (bundle || (!engine::FileExists(writable) && !engine::FileExists(packaged))) {
        return;
    }
    if (s_unreadable_copy && s_unreadable_copy(std::string(file_name))) {
        bundle = engine::Bundle::Open(writable);
    } else if (!s_unreadable_copy || older_copy_may_serve) {
        bundle = engine::Bundle::Open(packaged);
    } else {
        throw engine::IoError(
            "the bundle {0} is missing or damaged, and the package's copy cannot take its place",
            writable.string());
    }
}

void JsonData::Init() {
    sDataPath = GameCore::GamePath::WritablePath() + std::string(DATA_PATH);
}

std::string JsonData::ReadFileText(std::string_view file_name) {
    return DataLoader::ReadString(sDataPath, file_name);
}

}  // namespace ConfigData
