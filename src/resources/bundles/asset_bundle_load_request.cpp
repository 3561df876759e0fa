/*
 * Gathers a bundle and its dependencies, holding one count on each until all have arrived. Start
 * hands the missing ones to the loader, OnAssetBundleLoaded takes them in one by one, and
 * OnComplete passes the counts on the dependencies to the main bundle. One failure gives up the
 * whole request and releases what was collected. AddLoaded calls for bundles already open belong
 * before Start.
 */
#include "resources/bundles/asset_bundle_load_request.h"

#include <algorithm>

#include "engine/base/log.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/bundles/asset_bundle_www_loader.h"

namespace AssetBundleBuilder {

engine::Shared<AssetBundleLoadOKRequest> AssetBundleLoadOKRequest::Create(
    engine::Shared<AssetBundleRef> bundle) {
    auto request = engine::MakeShared<AssetBundleLoadOKRequest>();
    bundle->Retain();
    request->m_main = std::move(bundle);
    request->Retain();
    return request;
}

void AssetBundleLoadOKRequest::DeleteSelf() {
    if (const engine::Shared<AssetBundleRef> bundle = std::exchange(m_main, nullptr)) {
        bundle->AutoRelease();
    }
}

engine::Shared<AssetBundleLoadRequest> AssetBundleLoadRequest::Create(std::string name) {
    auto request = engine::MakeShared<AssetBundleLoadRequest>();
    request->m_name = std::move(name);
    request->Retain();
    return request;
}

void AssetBundleLoadRequest::AddLoaded(engine::Shared<AssetBundleRef> bundle) {
    bundle->Retain();
    m_collected.push_back(std::move(bundle));
}

void AssetBundleLoadRequest::Start(const std::vector<MissingBundle>& missing, eABLoadPriority priority) {
    // Set in full before the first LoadWWW, since a callback may come inside that call and count
    // down.
    m_missing_count = missing.size();
    const AssetBundleLoaderCallback callback(engine::ShareOf(*this),
                                             &AssetBundleLoadRequest::OnAssetBundleLoaded);
    for (const MissingBundle& bundle : missing) {
        AssetBundleWWWLoader::Instance()->LoadWWW(bundle.name, bundle.location, priority, callback);
    }
}

void AssetBundleLoadRequest::OnAssetBundleLoaded(const engine::Shared<AssetBundleRef>& bundle,
                                                 const engine::OptionalText& error) {
    if (m_done) {
        // It has failed or been given up. The loader closes a late arrival that nobody else retains.
        return;
    }
    if (error) {
        m_done = true;
        m_error = engine::Format("AssetBundleLoading FAILED 0 {0}:{1}", m_name, *error);
        ReleaseCollected();
        engine::LogError("{0}", *m_error);
        return;
    }
    AddLoaded(bundle);
    // Bundles added before Start are not part of the number. With two open and three missing it
    // runs 3, 2, 1, 0, and five are collected.
    if (--m_missing_count == 0) {
        OnComplete();
    }
}

void AssetBundleLoadRequest::OnComplete() {
    m_done = true;
    const auto main = std::ranges::find(m_collected, m_name, [](const auto& bundle) { return bundle->id(); });
    m_main = *main;
    // No count changes here: the one on the main bundle now belongs to m_main, and LoadDependency
    // takes over the others. For "hero", the collected skin, hero, anim become hero with skin and
    // anim attached.
    m_collected.erase(main);
    for (const engine::Shared<AssetBundleRef>& dependency : std::exchange(m_collected, {})) {
        m_main->LoadDependency(dependency);
    }
}

void AssetBundleLoadRequest::ReleaseCollected() {
    for (const engine::Shared<AssetBundleRef>& bundle : std::exchange(m_collected, {})) {
        bundle->Release();
    }
}

void AssetBundleLoadRequest::DeleteSelf() {
    m_done = true;
    // Leaves m_running before it releases bundles, so that a load of this name from then on does
    // not join a request being deleted.
    AssetBundleCacheManager::RemoveLoading(m_name, *this);
    ReleaseCollected();
    if (const engine::Shared<AssetBundleRef> bundle = std::exchange(m_main, nullptr)) {
        bundle->Release();
    }
}

}  // namespace AssetBundleBuilder
