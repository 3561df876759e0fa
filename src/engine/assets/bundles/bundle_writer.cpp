/*
 * Builds zip archives in memory with libzip. WriteBundle and WriteZip share WriteArchive and
 * differ in the optional level: none means a bundle with a fixed date, a number means a plain
 * archive. An archive with entries is written into a growing buffer by WriteInto and copied out by
 * ContentOf; one without them is put together by hand. Failures that libzip reports while adding,
 * writing or reading back are raised as IoError.
 */
#include "engine/assets/bundles/bundle_writer.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <zip.h>

#include "engine/base/error.h"
#include "engine/base/numbers.h"

namespace engine {
namespace {

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

/// 1 January 1980, the first day that a zip archive can express.
constexpr zip_uint16_t kFixedDate = (1 << 5) | 1;
constexpr int kHighestLevel = 9;

/// libzip writes nothing for an archive without entries, so this is the end record of one.
Bytes EmptyArchive(std::string_view comment) {
    const auto length = Narrow<std::uint16_t>(comment.size());
    Bytes bytes{'P', 'K', 5, 6};
    // Signature and zeroes fill the first 20 bytes; the comment's length follows, low byte first,
    // so 300 becomes 44 and 1.
    bytes.resize(20);
    bytes.push_back(static_cast<std::uint8_t>(length));
    bytes.push_back(static_cast<std::uint8_t>(length >> 8));
    bytes.insert(bytes.end(), comment.begin(), comment.end());
    return bytes;
}

/// A bundle has no level of its own, and a fixed date.
int Configure(zip_t* zip, zip_uint64_t index, std::optional<int> level) {
    if (!level) {
        return zip_file_set_dostime(zip, index, 0, kFixedDate, 0);
    }
    // 12 becomes 9 and -3 becomes 0. Zero has to select storing, because libzip takes level 0 with
    // deflate as its default level.
    const auto effort = static_cast<zip_uint32_t>(std::clamp(*level, 0, kHighestLevel));
    return zip_set_file_compression(zip, index, effort == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, effort);
}

void AddEntry(zip_t* zip, const BundleEntry& entry, std::optional<int> level) {
    // The source only points at the content, so `entries` must outlive zip_close, which is what
    // reads it.
    zip_source_t* source = zip_source_buffer(zip, entry.content.data(), entry.content.size(), 0);
    const zip_int64_t index = source ? zip_file_add(zip, entry.path.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    // libzip owns the source only once zip_file_add has succeeded.
    if (index < 0) {
        zip_source_free(source);
    }
    if (index < 0 || Configure(zip, static_cast<zip_uint64_t>(index), level) != 0) {
        throw IoError("cannot add {0} to a bundle: {1}", entry.path, zip_strerror(zip));
    }
}

void WriteInto(zip_source_t* buffer, std::span<const BundleEntry> entries, std::string_view comment,
               std::optional<int> level) {
    std::unique_ptr<zip_t, decltype(&zip_discard)> zip(zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr),
                                                       &zip_discard);
    if (!zip) {
        throw IoError("cannot start a bundle");
    }
    // An opened archive owns the buffer and closing gives it up; this extra reference keeps it for
    // ContentOf. A failed opening takes nothing, so this comes after the check.
    zip_source_keep(buffer);
    for (const BundleEntry& entry : entries) {
        AddEntry(zip.get(), entry, level);
    }
    if (zip_set_archive_comment(zip.get(), comment.data(), Narrow<zip_uint16_t>(comment.size())) != 0 ||
        zip_close(zip.get()) != 0) {
        throw IoError("cannot write a bundle: {0}", zip_strerror(zip.get()));
    }
    // Closing has freed it.
    std::ignore = zip.release();
}

Bytes ContentOf(zip_source_t* buffer) {
    zip_stat_t stat;
    if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
        Bytes bytes(stat.size);
        // A failed read gives -1, which cmp_equal does not mistake for a huge unsigned count.
        if (std::cmp_equal(zip_source_read(buffer, bytes.data(), bytes.size()), bytes.size())) {
            return bytes;
        }
    }
    throw IoError("cannot read a bundle back: {0}", zip_error_strerror(zip_source_error(buffer)));
}

Bytes WriteArchive(std::span<const BundleEntry> entries, std::string_view comment, std::optional<int> level) {
    if (entries.empty()) {
        return EmptyArchive(comment);
    }
    const Source buffer(zip_source_buffer_create(nullptr, 0, 0, nullptr), &zip_source_free);
    WriteInto(buffer.get(), entries, comment, level);
    return ContentOf(buffer.get());
}

}  // namespace

Bytes WriteBundle(std::span<const BundleEntry> entries, std::string_view name) {
    return WriteArchive(entries, name, std::nullopt);
}

Bytes WriteZip(std::span<const BundleEntry> entries, int level) {
    return WriteArchive(entries, {}, level);
}

}  // namespace engine
