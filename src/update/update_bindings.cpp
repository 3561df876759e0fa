/*
 * Exposes the updater to the Lua scripts, nearly all of it as static functions of one script
 * class, `ResourceHelper`, which several binding blocks extend in turn. A call goes from the
 * script through a generated forwarder, a small adapter or a lambda to the singleton or static
 * function that does the work. The adapters exist where the script's argument list differs from
 * the C++ one: they drop, reorder or default arguments. The settings block writes static switches
 * and the loader's limits, which the download code shares.
 */
#include "config/table/raw_data_collection.h"
#include "core/io/data_loader.h"
#include "core/settings/app_data_model.h"
#include "engine/device/device.h"
#include "engine/lua/bindings.h"
#include "resources/assets/asset_loader.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "resources/bundles/asset_bundle_www_loader.h"
#include "resources/bundles/assetbundle_property.h"
#include "resources/spawning/asset_pool_loader.h"
#include "update/download/file_write_thread.h"
#include "update/download/update_cache_manager.h"
#include "update/download/www_request.h"
#include "update/resource_helper.h"
#include "update/update_defines.h"
#include "update/update_manager.h"
#include "update/update_script_utils.h"

namespace UpdateSystem {
namespace {

using engine::OptionalText;
using engine::lua::Rest;
using Loaders::AssetPoolLoader;
using Texts = std::vector<std::string>;
using IgnoredCallback = engine::lua::Callback;

// Goes through the manager on every call, so that no binding keeps a reference to the catalog.
PackCatalog& Packs() {
    return UpdateManager::Instance()->Packs();
}

/// Makes a function of a method, which is called on what `Target` gives.
template <auto Target, auto Method>
struct Forward;

// Takes the method's type apart, so that `Call` has the same parameters and result as the method
// itself. The pattern matches non-const methods only. A const one such as
// `UpdateManager::GetFileSize` finds no specialization and has to be bound with a lambda.
template <auto Target, class R, class Owner, class... Args, R (Owner::*Method)(Args...)>
struct Forward<Target, Method> {
    // `Target()` runs at the time of the call and not at registration, so the bindings can be set
    // up before the singleton exists. A parameter that the method takes by value is moved on, and
    // one that it takes by reference stays a reference.
    static R Call(Args... args) { return (engine::Require(Target()).*Method)(std::forward<Args>(args)...); }
};

// The address of a plain function, which can be bound just like a free one. The method is a
// template argument, so nothing has to be captured.
template <auto Method>
constexpr auto kOnManager = &Forward<&UpdateManager::Instance, Method>::Call;
template <auto Method>
constexpr auto kOnRequests = &Forward<&WWWRequest::Instance, Method>::Call;

// Fits the script's seven arguments to the helper's five. `progress` and `crc` are accepted and
// dropped: the progress callback is never called, and the checksum does not reach the helper.
void DownloadLarge(std::string url, const std::string& save_path, const OptionalText& where,
                   ResourceHelper::OnDownloadCallback callback, const IgnoredCallback& /*progress*/,
                   int file_length, const OptionalText& /*crc*/) {
    ResourceHelper::DownloadLarge(std::move(url), save_path, where, std::move(callback), file_length);
}

// The form of `Unzip` for bytes that are already in memory. It takes five arguments, where the
// form for a file takes four, and the leading name is not used.
void UnzipContent(const OptionalText& /*name*/, engine::Bytes content, std::string folder, OptionalText md5,
                  ResourceHelper::UnzipCallback callback) {
    ResourceHelper::UnzipContent(std::move(content), std::move(folder), std::move(md5), std::move(callback));
}

// The script passes the digest third, behind a folder that is ignored, while the helper expects it
// second. Binding the helper directly would take the folder for the digest.
void FileCRC(OptionalText file, const OptionalText& /*folder*/, OptionalText md5,
             ResourceHelper::UnzipCallback callback) {
    ResourceHelper::FileCRC(std::move(file), std::move(md5), std::move(callback));
}

// `FieldsFromPairs` turns the script's flat list of texts into form fields. The number that
// `WWWRequest` returns for the request goes back to the script.
int HttpPostRequest(std::string url, const Texts& pairs, WWWRequest::Callback callback) {
    return WWWRequest::Instance()->HttpPostRequest(std::move(url), FieldsFromPairs(pairs),
                                                   std::move(callback));
}

// The flag is stored before the work starts, so it is in place by the time `callback` runs. The
// manager writes 1 under the same key when it has to use the packaged list, which replaces the
// value set here.
void ReInstall(int flag, engine::Action callback) {
    GameCore::AppDataModel::SetVersionJsonByKey(GameCore::AppDataModel::INSTALL_FLAG_KEY, flag);
    UpdateManager::Instance()->ReInstall(flag, std::move(callback));
}

// Three separate download paths have a switch each: group downloads, the background cache and
// loading on demand. One call sets them all, so a script that wants to change one must pass the
// present values of the others.
void SetDownloadCRCOptions(bool groups, bool background, bool on_demand) {
    UpdateManager::IsCheckCRC = groups;
    UpdateCacheManager::IsCheckCRC = background;
    AssetBundleBuilder::AssetBundleWWWLoader::IsCheckCRC = on_demand;
}

// Both values go to the one `WWWLoader`, which also serves `UpdateManager::FetchBundle`, so they
// are not limited to downloads that the scripts start.
void SetDownloadParam(float check_interval, int count) {
    WWWLoader::Instance()->SetCheckInterval(check_interval);
    WWWLoader::Instance()->SetDownloadingMax(count);
}

// Both are whole seconds. The first also applies to the file list, since
// `UpdateManager::DownloadList` uses it. That routine copies the value when it starts, so a change
// does not reach a list request that is already running.
void SetTimeout(int bundle_seconds, int web_seconds) {
    UpdateDefines::downloadAssetbundleTimeout = bundle_seconds;
    UpdateDefines::webRequestTimeout = web_seconds;
}

// Switching a group off drops its byte count, so switching it on again starts from 0.
void TrackGroup(int group_id, bool on) {
    if (on) {
        UpdateDefines::StartWWWLogGroup(group_id);
    } else {
        UpdateDefines::StopWWWLogGroup(group_id);
    }
}

// A missing name and an empty one both clear the caches of all pools. Only a name with text in it,
// such as "effects", limits the call to one pool.
void ClearPoolCache(const OptionalText& pool_name) {
    if (engine::IsNoneOrEmpty(pool_name)) {
        AssetPoolLoader::ClearAllCache();
    } else {
        AssetPoolLoader::ClearCache(*pool_name);
    }
}

// Missing names reach the loader as empty texts, and any number of trailing flags is accepted and
// ignored. Of what the loader reports, the script's callback gets only the loaded template.
void LoadTemplate(const OptionalText& bundle_name, const OptionalText& asset_name,
                  engine::Delegate<void(engine::Shared<engine::Template>)> callback, Rest /*sync_flags*/) {
    Loaders::AssetLoader::LoadAssetAsGameObject(
        {}, bundle_name.value_or(""), asset_name.value_or(""), false,
        [callback](const engine::Values&, const engine::Shared<engine::Template>& loaded,
                   const Loaders::AssetRef&) { callback.CallIfSet(loaded); });
}

// Without an instance the call does nothing, so a script may call it at any time.
void BindUILoading(engine::Handle<engine::Component> window) {
    if (UpdateScriptUtils::hasInstance()) {
        UpdateScriptUtils::Instance()->BindUILoading(window);
    }
}

}  // namespace

// Lists, groups and packs.
LUA_BINDINGS(lua) {
    // `StopDownloadGroup` and `CheckVersionDownloadBaseLua` take a `Rest`, so whatever a script
    // passes to them is accepted and dropped. The calls about groups and packs go to the catalog,
    // while the others go to the manager itself.
    lua.Statics("ResourceHelper")
        .Static("DownloadFileListManifest", kOnManager<&UpdateManager::DownloadFileListManifest>)
        .Static("SetCDNBaseURL", kOnManager<&UpdateManager::SetCDNBaseURL>)
        .Static("DownloadCDNData", &UpdateManager::DownloadCDNData)
        .Static("DownloadGroup", kOnManager<&UpdateManager::DownloadGroup>)
        .Static("SetDownloadGroup", kOnManager<&UpdateManager::SetDownloadGroup>)
        .Static("SetDownloadGroupForFileCount", kOnManager<&UpdateManager::SetDownloadGroupForFileCount>)
        .Static("StartDownloadGroup", kOnManager<&UpdateManager::StartDownloadGroup>)
        .Static("StopDownloadGroup", [](Rest) { UpdateManager::Instance()->Stop(); })
        .Static("CheckVersionDownloadBaseLua",
                [](Rest) { return UpdateManager::Instance()->CheckVersionDownloadBaseLua(); })
        .Static("UpdateManager_ReInstall", &ReInstall)
        .Static("UpdateManager_Restore", []() -> void { throw engine::Error("Restore is not implemented"); })
        .Static("UpdateManager_DeleteGroup", kOnManager<&UpdateManager::DeleteGroup>)
        .Static("UpdateManager_DeleteAll", kOnManager<&UpdateManager::DeleteAll>)
        .Static("UpdateManager_GetFileSize",
                [](const std::string& path) { return UpdateManager::Instance()->GetFileSize(path); })
        .Static("UpdateManager_InitGroupList",
                [](const std::vector<int>& pairs) { Packs().InitGroupList(pairs); })
        .Static("UpdateManager_GetGroupSize", [](int group) { return Packs().GetGroupSize(group); })
        .Static("UpdateManager_CheckDownloadInGroup",
                [](int group) { return Packs().CheckDownloadInGroup(group); })
        .Static("UpdateManager_InitPackInfo", [] { Packs().InitPackInfo(); })
        .Static("UpdateManager_GetPackSize", [](int pack) { return Packs().GetPackSize(pack); })
        .Static("UpdateManager_CheckDownloadInPack",
                [](int pack) { return Packs().CheckDownloadInPack(pack); })
        .Static("UpdateManager_CheckDownloadedAll", [] { return Packs().CheckDownloadedAll(); })
        .Static("UpdateManager_GetPackFileCount", [](int pack) { return Packs().GetPackFileCount(pack); })
        .Static("UpdateManager_GetNeedDownloadGroupInPack",
                [](int pack) { return Packs().GetNeedDownloadGroupInPack(pack); });
}

// Single files, requests and archives.
LUA_BINDINGS(lua) {
    // `DownloadLarge` and `DownloadSmall` are the same function, so the choice of name has no
    // effect on the download. `HttpPostBI` passes an empty callback: the script gets the request's
    // number but never hears of the answer.
    lua.Statics("ResourceHelper")
        .DelegateType<void(int, int, const std::string&, const OptionalText&)>("OnDownloadCallback")
        .Static("DownloadFile", &ResourceHelper::DownloadFile)
        .Static("DownloadBundle", &ResourceHelper::DownloadBundle)
        .Static("DownloadLarge", &DownloadLarge)
        .Static("DownloadSmall", &DownloadLarge)
        .Static("StartFetchCache",
                [](const Texts& paths) { UpdateCacheManager::Instance()->FetchCache(paths); })
        .Static("PauseFetchCache", [](bool paused) { UpdateCacheManager::Instance()->SetPaused(paused); })
        .Static("WWWLoader_GetDownloading", [] { return WWWLoader::Instance()->GetDownloading(); })
        .Static("WWWLoader_GetWaiting", [] { return WWWLoader::Instance()->GetWaiting(); })
        .Static("HttpGetRequest", kOnRequests<&WWWRequest::HttpGetRequest>)
        .Static("HttpPostRequest", &HttpPostRequest)
        .Static("HttpPostBI", [](std::string url,
                                 const Texts& pairs) { return HttpPostRequest(std::move(url), pairs, {}); })
        .Static("CancelHttpRequest", kOnRequests<&WWWRequest::CancelHttpRequest>)
        .Static("CancelAllHttpRequest", kOnRequests<&WWWRequest::CancelAllHttpRequest>)
        .Static("GetNetworkReachability", [] { return engine::Device::Current().GetReachability(); })
        .Static("Unzip", &ResourceHelper::Unzip)
        .Static("Unzip", &UnzipContent)
        .Static("FileCRC", &FileCRC);
}

// Settings.
LUA_BINDINGS(lua) {
    // `SetUseAltHttp` accepts its argument and changes nothing, so a script that calls it runs on.
    // `ThreadPool_SetMaxThreads` uses its first argument alone.
    lua.Statics("ResourceHelper")
        .Static("SetDownloadCRCOptions", &SetDownloadCRCOptions)
        .Static("SetDownloadParam", &SetDownloadParam)
        .Static("SetUpdateParam", [](int interval) { UpdateManager::GCInteval = interval; })
        .Static("UpdateDefine_SetTimeout", &SetTimeout)
        .Static("StartWWWLogGroup", &TrackGroup)
        .Static("SetUseAltHttp", [](bool) {})
        .Static("FileWriteThread_UseThread", [](bool use) { FileWriteThread::s_UseThread = use; })
        .Static("ThreadPool_SetMaxThreads",
                [](int workers, Rest) { FileWriteThread::SetMaxThreads(workers); });
}

// What the scripts do with the content once it is there.
LUA_BINDINGS(lua) {
    // The UI adds UpdateScript_CreateWindow to ResourceHelper.
    lua.Statics("ResourceHelper")
        .Static("ReLoadBinaryBundle", &ConfigData::DataLoader::LoadBinaryBundle)
        .Static("ReLoadConfigBundle", &ConfigData::DataLoader::LoadConfigBundle)
        .Static("ReloadRawData", &ConfigData::RawDataConfig::ReloadRawData)
        .Static("ReloadAllRawData", &ConfigData::RawDataConfig::ReloadAllRawData)
        .Static("AssetBundleCacheManager_SetDependencies",
                &AssetBundleBuilder::AssetBundleCacheManager::SetDependencies)
        .Static("AssetbundleProperty_MarkAssetBundleStatic",
                &AssetBundleBuilder::AssetbundleProperty::MarkAssetBundleStatic)
        .Static("AssetPoolLoader_Preload",
                [](const std::string& pool, const std::string& bundle, const OptionalText& asset) {
                    // A missing asset name is handed on as an empty text, because `Preload` is
                    // given a text here and not an optional one.
                    AssetPoolLoader::Preload(pool, bundle, asset.value_or(""));
                })
        .Static("AssetPoolLoader_SetCache", &AssetPoolLoader::SetCache)
        .Static("AssetPoolLoader_ClearCache", &ClearPoolCache)
        .Static("UpdateScript_LoadGameObjectFromBundle", &LoadTemplate)
        .Static("UpdateScript_CloseUILoading", &UpdateScriptUtils::CloseUILoading)
        .Static("UpdateScript_BindUILoading", &BindUILoading);
}

// The one binding here that goes to `GameInterface`. While the switch is on,
// `IsWebRequestFinishOK` logs each failed request, and also the body that came with a status other
// than 200.
LUA_BINDINGS(lua) {
    lua.Statics("GameInterface").Static("EnableUpdateDefineErrorLog", [](bool enable) {
        UpdateDefines::logErrorEnable = enable;
    });
}

}  // namespace UpdateSystem
