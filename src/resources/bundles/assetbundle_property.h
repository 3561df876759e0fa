#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "config/models/game_state_listener.h"
#include "core/lifetime/singleton.h"
#include "engine/base/bytes.h"

namespace AssetBundleBuilder {

/// What the bundle property file says about one bundle.
struct AssetbundleProp {
    /// One asset, a template that is instantiated, or all assets of the bundle.
    enum class eType { Object, GameObject, ObjectArray };

    std::string abname;
    /// Empty for the main asset.
    std::string assetName;
    bool bootLoad = false;
    /// Once open, the bundle stays open.
    bool isStatic = false;
    /// The node whose first child a template's instance becomes, or empty.
    std::string bootRoot;
    eType type = eType::Object;
    bool isImportent = false;

    bool operator==(const AssetbundleProp&) const = default;
};

/// Which bundles are static, and which are loaded at boot.
class AssetbundleProperty final : public GameCore::Singleton<AssetbundleProperty>,
                                  public GameState::IGameStateListener {
public:
    using Rows = std::vector<AssetbundleProp>;
    static constexpr const char* cDataPath = "config/setting/assetbundle_property.bytes";

    /// Reads the property file through the data loader.
    void StartupApplication() override;

    // The rows to load at boot, in file order.
    const Rows& AssetBundlePreloadList() const { return m_boot; }
    Rows ImportentAssetBundlePreloadList() const { return BootRows(true); }
    Rows GeneralAssetBundlePreloadList() const { return BootRows(false); }

    static bool IsAssetbundleStatic(const std::string& name);
    /// Has no effect on a bundle that is open already.
    static void MarkAssetBundleStatic(const std::string& name);

    /// No bytes are no rows. Raises for a truncated file, and for a bundle that has two rows.
    static Rows Read(engine::Bytes content);
    static void Write(const Rows& rows, const std::string& path);

private:
    Rows BootRows(bool important) const;

    Rows m_boot;
    std::unordered_set<std::string> m_static;
};

}  // namespace AssetBundleBuilder
