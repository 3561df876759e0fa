/*
 * Offers callback-style downloads and archive jobs. Downloads run as routines on WWWLoader:
 * FetchFile requests, checks and saves, raising on failure, and WaitForWWW turns the outcome into
 * one callback. Archive and checksum jobs become a CompressTask that SendReporting gives to the
 * CDN manager's unzip worker. The public methods differ mainly in which fields they fill in and in
 * how much of the result their callback gets.
 */
#include "update/resource_helper.h"

#include "core/io/file_helper.h"
#include "core/io/game_path.h"
#include "core/loop/game_frame.h"
#include "engine/base/error.h"
#include "engine/io/digest.h"
#include "engine/io/web_request.h"
#include "update/download/www_loader.h"
#include "update/update_defines.h"
#include "update/zip/cdn_manager.h"

namespace UpdateSystem {
namespace {

struct FileDownload {
    std::string url;
    std::string file_path;
    /// None for the file path inside the writable bundle folder.
    engine::OptionalText save_path;
    // With 0 or less the size is unknown and not checked; likewise a CRC of 0 skips that check.
    int file_size = 0;
    std::int64_t crc = 0;
};

/// Raises for every failure.
engine::Routine FetchFile(FileDownload download) {
    if (!download.save_path) {
        RequireContainedPath(download.file_path);
        download.save_path = GameCore::GamePath::WritableAssetBundlePath() + download.file_path;
    }
    engine::RequestOptions options;
    options.url = download.url;
    // Caps the answer by the expected size, or by the limit for an unknown size when none was
    // given.
    options.max_body_bytes = UpdateDefines::LongestAnswerFor(
        download.file_size > 0 ? std::optional<std::int64_t>(download.file_size) : std::nullopt);
    const auto request = engine::WebRequest::Send(std::move(options));
    co_await request;
    if (engine::OptionalText error; !UpdateDefines::IsWebRequestFinishOK(*request, error)) {
        throw engine::IoError(*error);
    }

    const engine::Bytes& body = request->Body();
    // Compares an unsigned size with a signed int, which cmp_not_equal does by value and without a
    // conversion.
    if (download.file_size > 0 && std::cmp_not_equal(body.size(), download.file_size)) {
        throw engine::IoError("wrong filesize {0} {1} != {2}", download.url, download.file_size, body.size());
    }
    if (download.crc != 0) {
        if (const std::int64_t actual = engine::Crc32(body); actual != download.crc) {
            throw engine::IoError("wrong crc {0} {1} != {2}", download.url, download.crc, actual);
        }
        // Puts the checksum and the disk write in different frames, so that one frame does not
        // carry both.
        co_await engine::NextFrame();
    }
    // Reached only after the checks, so a body of the wrong size or CRC does not replace an
    // existing file.
    GameCore::FileHelper::SaveBytes(*download.save_path, body);
    co_await engine::NextFrame();
}

engine::Routine WaitForWWW(FileDownload download, ResourceHelper::FileCallback callback) {
    engine::OptionalText error;
    try {
        // Passes a copy, so the file path is still whole for the callback below.
        co_await FetchFile(download);
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    // Outside the try block, so an exception from the callback is not taken for a failed download
    // and does not call it a second time.
    callback.CallIfSet(download.file_path, error);
}

void SendReporting(CompressTask task, ResourceHelper::UnzipReport report) {
    task.finishCallback = [report = std::move(report)](CommonStateCode code,
                                                       const engine::OptionalText& error) {
        // After the game has quit the report is dropped, since its receiver may be gone. This also
        // holds for the abort below, which goes through the same callback.
        if (!GameCore::GameFrame::IsQuitted()) {
            report.CallIfSet(static_cast<int>(code), error);
        }
    };
    const engine::Handle<CDNManager> cdn = CDNManager::Instance();
    if (!cdn) {
        // In teardown the unzip worker is gone.
        task.finishCallback.CallIfSet(CommonStateCode::eAborted, "the game is quitting");
        return;
    }
    cdn->UncompressMgr().SendTask(std::move(task));
}

// For callers that want only the code; the error text is dropped.
void Send(CompressTask task, ResourceHelper::UnzipCallback callback) {
    SendReporting(std::move(task),
                  [callback = std::move(callback)](int code, const engine::OptionalText& /*error*/) {
                      callback.CallIfSet(code);
                  });
}

}  // namespace

void ResourceHelper::DownloadFile(std::string url, std::string file_path, std::string save_path,
                                  int file_size, std::int64_t crc, FileCallback callback) {
    WWWLoader::Instance()->StartRoutine(WaitForWWW(
        {std::move(url), std::move(file_path), std::move(save_path), file_size, crc}, std::move(callback)));
}

void ResourceHelper::DownloadBundle(std::string url, std::string file_path, int file_size, std::int64_t crc,
                                    FileCallback callback) {
    WWWLoader::Instance()->StartRoutine(WaitForWWW(
        {std::move(url), std::move(file_path), std::nullopt, file_size, crc}, std::move(callback)));
}

void ResourceHelper::DownloadLarge(std::string url, const std::string& save_path,
                                   const engine::OptionalText& where, OnDownloadCallback callback,
                                   int file_length) {
    // Captures copies, because the download outlives this call. The callback gets 1 for a failure
    // and 0 for a success, and the length as the caller gave it, not as measured.
    const auto report = [callback, file_length](const std::string& path, const engine::OptionalText& error) {
        callback.CallIfSet(error ? 1 : 0, file_length, path, error);
    };
    // For "bundle" the save path is relative to the writable bundle folder; for anything else,
    // none included, it is used as the full target. The CRC is 0 either way, so only a positive
    // length is checked.
    if (where == "bundle") {
        DownloadBundle(std::move(url), save_path, file_length, 0, report);
    } else {
        DownloadFile(std::move(url), save_path, save_path, file_length, 0, report);
    }
}

void ResourceHelper::Unzip(std::string file, std::string folder, engine::OptionalText md5,
                           UnzipCallback callback) {
    Send({.zipFileName = std::move(file), .destFoldName = std::move(folder), .fileCRC = std::move(md5)},
         std::move(callback));
}

void ResourceHelper::UnzipContent(engine::Bytes content, std::string folder, engine::OptionalText md5,
                                  UnzipCallback callback) {
    Send({.zipfileContent = std::move(content), .destFoldName = std::move(folder), .fileCRC = std::move(md5)},
         std::move(callback));
}

void ResourceHelper::UnzipContentReporting(engine::Bytes content, std::string folder,
                                           engine::OptionalText md5, UnzipReport report) {
    SendReporting(
        {.zipfileContent = std::move(content), .destFoldName = std::move(folder), .fileCRC = std::move(md5)},
        std::move(report));
}

// Uses the unzip worker without unpacking: isZip is off and no target folder is given.
void ResourceHelper::FileCRC(engine::OptionalText file, engine::OptionalText md5, UnzipCallback callback) {
    Send({.zipFileName = std::move(file), .fileCRC = std::move(md5), .isZip = false}, std::move(callback));
}

}  // namespace UpdateSystem
