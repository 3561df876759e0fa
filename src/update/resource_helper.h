#pragma once

#include <cstdint>
#include <string>

#include "engine/base/bytes.h"
#include "engine/base/delegate.h"
#include "engine/base/text/text.h"

namespace UpdateSystem {

/// What the update scripts can do beside calling the managers: downloads that no list knows of, and work on
/// archives. Every callback may be empty.
class ResourceHelper {
public:
    /// The error is none after a success.
    using FileCallback =
        engine::Delegate<void(const std::string& file_path, const engine::OptionalText& error)>;
    /// `code` is 0 after a success and 1 otherwise.
    using OnDownloadCallback = engine::Delegate<void(int code, int file_length, const std::string& save_path,
                                                     const engine::OptionalText& error)>;
    /// Gets a CommonStateCode, unless the game is quitting.
    using UnzipCallback = engine::Delegate<void(int code)>;
    /// An UnzipCallback that also gets what failed in words, or none after a success.
    using UnzipReport = engine::Delegate<void(int code, const engine::OptionalText& error)>;

    /// A size below 1 and a CRC of 0 are not checked. A failure writes nothing. `file_path` is only handed
    /// back.
    static void DownloadFile(std::string url, std::string file_path, std::string save_path, int file_size,
                             std::int64_t crc, FileCallback callback);
    /// Into the writable bundle folder. A path that would lead out of it is reported as an error.
    static void DownloadBundle(std::string url, std::string file_path, int file_size, std::int64_t crc,
                               FileCallback callback);
    /// DownloadBundle when `where` is "bundle", and otherwise DownloadFile.
    static void DownloadLarge(std::string url, const std::string& save_path,
                              const engine::OptionalText& where, OnDownloadCallback callback,
                              int file_length);

    // `md5` is the file's expected digest, or none for no check.
    static void Unzip(std::string file, std::string folder, engine::OptionalText md5, UnzipCallback callback);
    /// There is no file to check, so any digest fails.
    static void UnzipContent(engine::Bytes content, std::string folder, engine::OptionalText md5,
                             UnzipCallback callback);
    static void UnzipContentReporting(engine::Bytes content, std::string folder, engine::OptionalText md5,
                                      UnzipReport report);
    static void FileCRC(engine::OptionalText file, engine::OptionalText md5, UnzipCallback callback);
};

}  // namespace UpdateSystem
