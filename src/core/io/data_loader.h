#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/bytes.h"
#include "engine/base/delegate.h"
#include "engine/base/handle.h"

namespace engine {
class Bundle;
class TextAsset;
}  // namespace engine

namespace ConfigData {

/// Hands out the game's data files, from four bundles that it keeps open or from plain files. A file that is
/// missing raises IoError, and so does a name that would lead out of its root.
class DataLoader : public GameCore::SharedSingletonBehaviour<DataLoader> {
public:
    /// The data source, chosen once at start-up. Plain files need no loader component.
    static inline bool s_data_from_bundle = false;
    /// Hears the file name of a data bundle whose copy in the writable folder does not open. The patcher
    /// fills it in, to count that copy as missing, and answers true when it has put the package's copy, which
    /// is current, in its place.
    static inline engine::Delegate<bool(const std::string& file_name)> s_unreadable_copy;
    /// Whether the data bundle's copy in the writable folder is the one that its list gives, byte for byte:
    /// one that is not counts as unreadable. The patcher fills it in.
    static inline engine::Delegate<bool(const std::string& file_name)> s_is_whole_copy;

    // From the writable bundle folder. A bundle that is missing leaves its group unreadable.
    static void LoadStartupBundles();
    /// Opens the package's copy when the writable one does not open, even an older one: the base bundle holds
    /// the scripts that fetch the current one.
    static void LoadBaseBundle();
    /// These come after the content update, which has fetched every bundle that the server has a newer
    /// release of. A copy that does not open then raises IoError, unless the package's copy is current:
    /// the package's older release never takes the place of the one that the server lists.
    static void LoadBinaryBundle();
    /// Both "config.ab" and "data.ab".
    static void LoadConfigBundle();

    /// From the bundles, whatever the data source. The first folder chooses the bundle, and the rest names
    /// the asset: "config/Setting/paths.bytes" is "setting.paths" of "config.ab".
    static engine::Bytes ReadData(std::string_view path);
    /// `root` counts only for plain files.
    static engine::Bytes ReadData(std::string_view root, std::string_view file_name);
    /// In the bundles, `file_name` is taken to lie in "config/".
    static std::string ReadString(std::string_view root, std::string_view file_name);
    /// Where a data file is, for errors to name: "config.ab:setting.paths" for "config/Setting/paths.bytes"
    /// in the bundles, and the path of a plain file. Never raises.
    static std::string DescribeData(std::string_view path);
    /// Where a plain file lies.
    static std::string DiskPath(std::string_view root, std::string_view file_name);

protected:
    void WillDestroy() override;

private:
    struct DataBundle {
        std::string_view group;
        std::string_view file_name;
        engine::Shared<engine::Bundle> bundle;

        void Open(bool older_copy_may_serve);
    };

    static engine::Shared<engine::TextAsset> ReadAsset(std::string_view path);
    std::array<DataBundle*, 4> AllBundles() { return {&m_base, &m_config, &m_data, &m_binary}; }
    DataBundle& BundleOf(std::string_view group);

    DataBundle m_base{"luakit", "base.ab", nullptr};
    DataBundle m_config{"config", "config.ab", nullptr};
    DataBundle m_data{"data", "data.ab", nullptr};
    DataBundle m_binary{"lua", "binary.ab", nullptr};
};

/// The folder of the JSON setting files.
class JsonData {
public:
    static constexpr std::string_view DATA_PATH = "config/";
    static inline std::string sDataPath;

    /// After GamePath::Init.
    static void Init();
    static std::string ReadFileText(std::string_view file_name);
};

}  // namespace ConfigData
