/*
 * Installs the packaged content in one routine, which DidStart starts and which changes to the
 * loading state when it ends well. StartInstall brings the writable folder in line, records the
 * versions, reads the package's list and takes the configured bundles one at a time. Plain files
 * are saved within that loop, while archives go to a worker that reports to OnUnZip, so the
 * routine waits for mUnZipCount before it finishes. Failures while reading the list or installing
 * bundles end up in m_error_code, which stops the loop and decides the outcome in OnInstallFinish.
 */
#include "update/first_install_script.h"

#include <algorithm>

#include "core/io/file_helper.h"
#include "core/io/game_path.h"
#include "core/loop/application_state_controller.h"
#include "core/loop/msg_dispatcher.h"
#include "core/settings/app_data_model.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text.h"
#include "engine/io/digest.h"
#include "engine/io/web_request.h"
#include "engine/scene/frame/application.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "update/lists/list_files.h"
#include "update/resource_helper.h"
#include "update/update_manager.h"
#include "update/update_ui.h"

namespace UpdateSystem {
namespace {

using GameCore::AppDataModel;
using GameCore::FileHelper;
using GameCore::GamePath;

constexpr int kDeletionsPerFrame = 8;
constexpr float kFadeSeconds = 0.5f;
// Longer than the fade by 0.1 s, so the canvas is still there when the fade ends.
constexpr float kCanvasLifeSeconds = 0.6f;

int PackageEngineVersion() {
    return AppDataModel::AppConfig_GetInt(FirstInstallScript::kEngineVersionKey, 0);
}

void RaiseInstallFlag() {
    AppDataModel::SetVersionJsonByKey(AppDataModel::INSTALL_FLAG_KEY, 1);
}

// Must run after ResetWritableFolder, which compares the versions recorded earlier. With 3
// recorded and 5 in the package it sees 3 < 5 and reinstalls in full; had 5 been recorded first,
// it would see no change.
void RecordVersions() {
    AppDataModel::SetResourceVersion(AppDataModel::GetAppResourceVersion());
    // At least 1, since ResetWritableFolder takes a recorded 0 for a new installation and would
    // reinstall in full on the next run.
    AppDataModel::SetVersionJsonByKey(FirstInstallScript::kEngineVersionKey,
                                      std::max(PackageEngineVersion(), 1));
    FirstInstallScript::sWritablePathVersion = AppDataModel::GetResourceVersion();
    engine::Log("sWritablePathVersion-->{0}", FirstInstallScript::sWritablePathVersion);
    engine::Log("sAppVersion-->{0}", FirstInstallScript::sAppVersion);
    engine::Log("StreamingAssetsURL-->{0}", GamePath::StreamingAssetsURL());
    engine::Log("StreamingAssetsAssetBundleURL-->{0}", GamePath::StreamingAssetsAssetBundleURL());
}

}  // namespace

REGISTER_CLASS(FirstInstallScript, engine::Component);

void FirstInstallScript::Describe(engine::Type<FirstInstallScript>& type) {
    type.Field("installCanvas", &FirstInstallScript::m_install_canvas)
        .Field("canvasGroup", &FirstInstallScript::m_canvas_group)
        .Field("progressTxt", &FirstInstallScript::m_progress_text)
        .Field("progressValue", &FirstInstallScript::m_progress_bar);
}

void FirstInstallScript::DidStart() {
    StartRoutine(StartInstall());
}

// Polls the progress that the install routine leaves in mockProgress: after one of three bundles
// it is 0.333, shown as 33%.
void FirstInstallScript::FrameStep() {
    if (m_progress_bar) {
        m_progress_bar->SetFillAmount(mockProgress);
    }
    if (m_progress_text) {
        m_progress_text->SetText(engine::Format("{0}%", engine::RoundToInt(mockProgress * 100)));
    }
}

engine::Routine FirstInstallScript::StartInstall() {
    // Cleared before the folder is touched, so an install that is cut off at any later step still
    // counts as unfinished.
    AppDataModel::SetOpenAppCount(0);
    co_await ResetWritableFolder();
    RecordVersions();
    try {
        co_await ReadPackagedList();
    } catch (const std::exception& failure) {
        m_error_code = failure.what();
    }

    const std::vector<std::string> names =
        engine::Split(AppDataModel::AppConfig_GetString("install_bundles").value_or(""), ",");
    const int count = engine::Narrow<int>(names.size());
    // The error is tested before each round, so an archive failure that OnUnZip reports while
    // another bundle loads also ends the loop.
    for (int i = 0; i < count && !m_error_code; ++i) {
        const std::string& name = engine::At(names, i);
        // An empty name is skipped but still counted: "a,,b" has a count of 3, and the progress
        // goes from 1/3 straight to 1.
        if (name.empty()) {
            continue;
        }
        GameCore::MsgDispatcher::SendMessage(GameCore::GlobalEventType::EVT_INSTALL_PROGRESS,
                                             {name, i, count});
        try {
            co_await InstallBundle(name);
        } catch (const std::exception& failure) {
            m_error_code = failure.what();
        }
        // An archive counts once it is sent, so this can reach 1 while the worker is still
        // unpacking.
        mockProgress = static_cast<float>(i + 1) / static_cast<float>(count);
    }

    // Waits after a failure too: archives already sent still report to this component, and a late
    // unzip error must be in m_error_code before it is read.
    co_await WaitUnZipFinish();
    engine::Log("OnInstallFinish");
    OnInstallFinish(m_error_code);
}

engine::Routine FirstInstallScript::WaitUnZipFinish() {
    co_await engine::Until([this] { return mUnZipCount <= 0; });
}

// Picks one of three ways, judging the engine version first; each raises the install flag. A
// recorded engine of 0, or 2 against the package's 3, means a full reinstall. With equal engines,
// content 10 in the folder against 12 in the package means a partial one. Anything else, such as
// content 12 against 12, or a content version of 0, cleans up the bundle folder.
engine::Routine FirstInstallScript::ResetWritableFolder() {
    const int installed_engine = AppDataModel::GetVersionJsonByKey(kEngineVersionKey, 0);
    if (installed_engine == 0 || installed_engine < PackageEngineVersion()) {
        engine::Log(installed_engine == 0
                        ? "no engine version is recorded, so this is a new installation"
                        : "the engine version has changed, so this counts as a new installation");
        sWritablePathVersion = 0;
        AppDataModel::CreateVersionJson();
        RaiseInstallFlag();
        co_await UpdateManager::Instance()->FullReInstall();
    } else if (sWritablePathVersion != 0 && sWritablePathVersion < sAppVersion) {
        engine::Log("如果是覆盖安装，且包内内容比可读写目录内容的版本号高的情况！");
        RaiseInstallFlag();
        co_await UpdateManager::Instance()->PartialReInstall(1, {});
    } else {
        engine::Log("FileHelper.CleanupDirectory");
        co_await FileHelper::CleanupDirectory(GamePath::WritableAssetBundlePath(), kDeletionsPerFrame);
        RaiseInstallFlag();
    }
}

engine::Routine FirstInstallScript::ReadPackagedList() {
    const auto request = engine::WebRequest::Send({.url = UpdateManager::AbsoluteServerABInfoFileInternal()});
    co_await request;
    if (request->TransportError()) {
        throw engine::IoError("the package's list {0} cannot be read: {1}", request->Url(),
                              request->TransportError());
    }
    // Assigned only once the whole list has been parsed, so a malformed one leaves no partial
    // entries for RequireIntact.
    m_packaged_list = ReadAssetbundleInfoList(request->Body());
}

void FirstInstallScript::RequireIntact(const std::string& path, engine::ByteView bytes) const {
    const AssetBundleInfo* listed = m_packaged_list.Find(path);
    if (!listed) {
        throw engine::KeyError("the packaged bundle '{0}' is not in the package's list", path);
    }
    const auto size = engine::Narrow<std::int64_t>(bytes.size());
    const std::int64_t crc = engine::Crc32(bytes);
    if (size != listed->fileSize || crc != listed->crc) {
        throw engine::IoError(
            "the packaged bundle '{0}' is damaged: {1} bytes with the CRC-32 {2}, where its list "
            "says {3} bytes with {4}",
            path, size, crc, listed->fileSize, listed->crc);
    }
}

engine::Routine FirstInstallScript::InstallBundle(std::string name) {
    // A leading slash means the root of the package and of the writable folder, and not their bundle folders.
    const bool at_root = name.size() > 1 && name.front() == '/';
    // "/data.bin" becomes "data.bin" at the root, while "ui/a.bin" stays as it is and belongs to
    // the bundle folder. A lone "/" is too short to count as a root name.
    const std::string path = at_root ? name.substr(1) : name;
    RequireContainedPath(path);
    const std::string& source =
        at_root ? GamePath::StreamingAssetsURL() : GamePath::StreamingAssetsAssetBundleURL();

    engine::RequestOptions options;
    options.url = source + (source.ends_with('/') ? "" : "/") + path;
    const auto request = engine::WebRequest::Send(std::move(options));
    co_await request;
    if (request->TransportError()) {
        throw engine::IoError("the packaged bundle {0} cannot be read: {1}", request->Url(),
                              request->TransportError());
    }
    if (path.ends_with(".zip")) {
        // The worker finishes archives in the order sent.
        m_unzipping.push_back(path);
        // The path is queued before the send, so OnUnZip finds it even if the report comes within
        // this call; the count then passes through -1 and returns to 0.
        ResourceHelper::UnzipContentReporting(request->TakeBody(), GamePath::WritablePath(), std::nullopt,
                                              {this, &FirstInstallScript::OnUnZip});
        ++mUnZipCount;
    } else {
        if (!at_root) {
            RequireIntact(path, request->Body());
        }
        const std::string& folder = at_root ? GamePath::WritablePath() : GamePath::WritableAssetBundlePath();
        FileHelper::SaveBytes(folder + path, request->Body());
    }
}

// Takes the oldest name from the queue on success as well, or the next report would be matched
// with the wrong archive. An error that is already stored is kept.
void FirstInstallScript::OnUnZip(int code, const engine::OptionalText& error) {
    --mUnZipCount;
    std::string archive;
    if (!m_unzipping.empty()) {
        archive = std::move(m_unzipping.front());
        m_unzipping.pop_front();
    }
    if (code != 0) {
        engine::LogError("unzip error");
        if (!m_error_code) {
            m_error_code = engine::Format("{0} cannot be unpacked: {1}", archive, error.value_or("an error"));
        }
    }
}

void FirstInstallScript::OnInstallFinish(const engine::OptionalText& error_code) {
    // Returns before the launch count is set, which therefore stays at the 0 from StartInstall.
    if (error_code) {
        const std::string condition = engine::Format("unable install {0}", error_code);
        ShowUpdateErrorBox(condition, engine::LogLevel::Error);
        engine::Application::Fail(condition);
        return;
    }
    AppDataModel::SetAPILevel();
    // Last, because this is what marks the installation as whole.
    AppDataModel::SetOpenAppCount(1);
    m_finished = true;
    if (m_canvas_group) {
        engine::Tweens::Fade(*m_canvas_group, 0, kFadeSeconds);
    }
    engine::DestroyAfter(m_install_canvas, kCanvasLifeSeconds);
    GameCore::ApplicationStateController::ChangeState(GameCore::eApplicationState::eLoading);
}

}  // namespace UpdateSystem
