#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "resources/bundles/bundle_updater.h"
#include "support/engine/bundle_builder.h"
#include "support/game/game_fixture.h"

namespace support {

/// Stands in for the patcher. Its server is a map, and a download lasts until the test ends it.
class FakeUpdater final : public engine::Object, public AssetBundleBuilder::IBundleUpdater {
public:
    void Package(const std::string& name, const BundleEntries& entries);
    /// Makes whatever copy the device has out of date.
    void Publish(const std::string& name, const BundleEntries& entries);
    /// Writes the file and reports, or only reports the error. Raises when nobody has asked for the bundle.
    void FinishDownload(const std::string& name, const engine::OptionalText& error = {});
    /// Every download that was asked for.
    const std::vector<std::string>& Downloads() const { return m_downloads; }
    bool IsDownloading(const std::string& name) const { return m_waiting.contains(name); }

    AssetBundleBuilder::BundleStore LocateBundle(const std::string& name) override;
    engine::OptionalText GetDownloadURL(const std::string& name) override;
    void RemoveLocalVersionFileRecord(const std::string& name) override;
    void FetchBundle(const std::string& name, int priority, bool check_crc, DownloadCallback done) override;

private:
    std::set<std::string> m_packaged;
    std::set<std::string> m_downloaded;
    std::map<std::string, BundleEntries> m_published;
    std::map<std::string, DownloadCallback> m_waiting;
    std::vector<std::string> m_downloads;
};

/// When a load calls back.
enum class Arrival {
    /// Inside the request.
    Warm,
    /// A few frames later.
    Cold,
    /// After Deliver.
    Late,
    /// The bundle is damaged.
    Never,
};

/// A running asset cache, bundle cache and bundle loader, for use beside a GameFixture.
class GameResources {
public:
    GameResources();

    /// A warm bundle stays in the asset cache for good, with its sprites and every asset that has an entry.
    /// Asynchronous reads of it are warm too; whole-bundle reads only when they are synchronous.
    void AddBundle(const std::string& name, const BundleEntries& entries, Arrival arrival = Arrival::Cold);
    /// Lets a late bundle arrive, and settles. It must have been asked for.
    void Deliver(const std::string& name);
    /// Pairs of a bundle and its direct dependencies.
    void LoadManifest(const std::vector<std::pair<std::string, std::vector<std::string>>>& bundles);

    /// Runs frames until whatever is not late has arrived or failed.
    void Settle();
    /// Runs frames until the delayed releases are over, and the cache has dropped what nobody holds.
    void Drain();

    static bool IsOpen(const std::string& bundle_name);
    /// The count of the bundle's cache entry: 1 when only the cache holds it, 0 when there is none.
    static int CountOf(const std::string& bundle_name);

    FakeUpdater& Updater() { return m_updater; }

private:
    void Warm(const std::string& name);
    bool IsLoading() const;

    FakeUpdater m_updater;
};

/// The base of tests that load from bundles.
class ResourceFixture : public GameFixture, public GameResources {};

}  // namespace support
