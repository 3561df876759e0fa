/*
 * Puts zip files and plain folders behind one interface: the constructors fill m_paths, and an
 * index into it then picks the file to read. Zip access goes through libzip, whose failures become
 * IoError. The size an entry declares is taken as a claim and compared with the bytes that really
 * come out.
 */
#include "engine/assets/bundles/archive.h"

#include <algorithm>
#include <array>

#include <zip.h>

#include "engine/base/error.h"
#include "engine/base/numbers.h"

namespace engine {
namespace {

/// Files up to this size are read whole, so that hundreds of open bundles need few descriptors.
constexpr std::uintmax_t kLargestInMemory = 1 << 20;
// Limits Read, which returns the entry in one buffer. ReadInPieces holds one piece at a time and
// has no such limit.
constexpr std::uint64_t kLargestEntry = 512 << 20;
/// All that an entry's declared size can make us allocate before its bytes have proved it.
constexpr std::size_t kFirstChunk = 1 << 20;
constexpr std::size_t kPieceSize = 4096;

// Pairs the init and fini calls that libzip asks for. It is not copyable because a zip_error_t can
// own its message string.
class ZipError {
public:
    ZipError() { zip_error_init(&m_error); }
    ZipError(const ZipError&) = delete;
    ZipError& operator=(const ZipError&) = delete;
    ~ZipError() { zip_error_fini(&m_error); }

    zip_error_t* Get() { return &m_error; }
    [[noreturn]] void Raise() { throw IoError(zip_error_strerror(&m_error)); }

private:
    zip_error_t m_error{};
};

class ZipArchive final : public Archive {
public:
    explicit ZipArchive(const Path& path) {
        ZipError error;
        // Offset 0 and length -1 take the file from its start to its end.
        Open(zip_source_file_create(path.c_str(), 0, -1, error.Get()), error);
    }

    explicit ZipArchive(Bytes content) : m_content(std::move(content)) {
        if (m_content.empty()) {
            throw IoError("the file is empty");
        }
        ZipError error;
        // The 0 before the error tells libzip not to free the buffer, which still belongs to
        // m_content.
        Open(zip_source_buffer_create(m_content.data(), m_content.size(), 0, error.Get()), error);
    }

    Bytes Read(std::size_t file) const override {
        const zip_stat_t stat = Stat(file);
        if (stat.size > kLargestEntry) {
            throw IoError("the entry declares {0} bytes, which is too large", stat.size);
        }
        return ReadToEnd(*OpenEntry(file), stat.size);
    }

    void ReadInPieces(std::size_t file, const PieceSink& take) const override {
        const zip_stat_t stat = Stat(file);
        const Stream stream = OpenEntry(file);
        std::array<std::uint8_t, kPieceSize> piece;
        std::uint64_t done = 0;
        while (const std::size_t count = ReadSome(*stream, piece)) {
            done += count;
            // Stops before a piece beyond the declared size is handed on, and the check after the
            // loop then raises. It also keeps the division below from meeting a zero size, as
            // `done` is at least 1 here.
            if (done > stat.size) {
                break;
            }
            // The stored position is an estimate in proportion to the output: with 8192 bytes
            // stored as 2048, the first piece of 4096 reports 1024. The last piece reports all of
            // comp_size.
            const double share = static_cast<double>(done) / static_cast<double>(stat.size);
            take({piece.data(), count}, Truncate<std::uint64_t>(share * static_cast<double>(stat.comp_size)));
        }
        RequireDeclaredSize(done, stat.size);
    }

private:
    using Stream = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

    zip_stat_t Stat(std::size_t file) const {
        zip_stat_t stat;
        if (zip_stat_index(m_zip.get(), file, 0, &stat) != 0) {
            throw IoError(zip_strerror(m_zip.get()));
        }
        return stat;
    }

    Stream OpenEntry(std::size_t file) const {
        Stream stream(zip_fopen_index(m_zip.get(), file, 0), &zip_fclose);
        if (!stream) {
            throw IoError(zip_strerror(m_zip.get()));
        }
        return stream;
    }

    /// 0 at the end.
    static std::size_t ReadSome(zip_file_t& stream, std::span<std::uint8_t> room) {
        const zip_int64_t count = zip_fread(&stream, room.data(), room.size());
        if (count < 0) {
            throw IoError(zip_file_strerror(&stream));
        }
        return static_cast<std::size_t>(count);
    }

    static void RequireDeclaredSize(std::uint64_t size, std::uint64_t declared) {
        if (size != declared) {
            throw IoError("the entry is not as long as it declares");
        }
    }

    void Open(zip_source_t* source, ZipError& error) {
        if (!source) {
            error.Raise();
        }
        // On success the archive takes over the source. On failure it still belongs to the caller,
        // hence the free below.
        m_zip.reset(zip_open_from_source(source, ZIP_RDONLY, error.Get()));
        if (!m_zip) {
            zip_source_free(source);
            error.Raise();
        }
        const auto count = static_cast<std::size_t>(zip_get_num_entries(m_zip.get(), 0));
        m_paths.reserve(count);
        for (std::size_t file = 0; file < count; ++file) {
            const char* path = zip_get_name(m_zip.get(), file, ZIP_FL_ENC_RAW);
            // An entry without a name still gets a place, so that indices into m_paths stay equal
            // to libzip's.
            m_paths.emplace_back(path ? path : "");
        }
        if (const char* comment = zip_get_archive_comment(m_zip.get(), nullptr, ZIP_FL_ENC_RAW)) {
            m_comment = comment;
        }
    }

    /// Asks for a byte more than declared, since only a read past the end checks the checksum.
    static Bytes ReadToEnd(zip_file_t& stream, std::size_t declared) {
        Bytes content;
        std::size_t filled = 0;
        while (filled <= declared) {
            if (filled == content.size()) {
                // The buffer grows only as bytes arrive: for 10 MiB declared it is 1 MiB, then 4
                // MiB, then 10 MiB and one byte. An empty entry gets one byte of room, enough for
                // the read that finds the end.
                content.resize(std::min(declared + 1, std::max(kFirstChunk, filled * 4)));
            }
            const std::size_t count = ReadSome(stream, std::span(content).subspan(filled));
            if (count == 0) {
                break;
            }
            filled += count;
        }
        RequireDeclaredSize(filled, declared);
        content.resize(filled);
        return content;
    }

    // Declared before m_zip so that it is destroyed after it: an archive opened from memory reads
    // from this buffer for as long as it is open.
    Bytes m_content;
    std::unique_ptr<zip_t, decltype(&zip_discard)> m_zip{nullptr, &zip_discard};
};

class FolderArchive final : public Archive {
public:
    explicit FolderArchive(Path folder) : m_folder(std::move(folder)) {
        if (!FolderExists(m_folder)) {
            throw IoError("there is no folder {0}", m_folder.string());
        }
        for (const auto& item : std::filesystem::recursive_directory_iterator(m_folder)) {
            if (item.is_regular_file()) {
                // Relative paths with forward slashes on every platform, as in zip entries.
                m_paths.push_back(item.path().lexically_relative(m_folder).generic_string());
            }
        }
        // Directory iteration has no set order, so sorting makes the indices repeatable for the
        // same files.
        std::ranges::sort(m_paths);
    }

    Bytes Read(std::size_t file) const override { return ReadFile(m_folder / m_paths[file]); }

private:
    Path m_folder;
};

}  // namespace

void Archive::ReadInPieces(std::size_t file, const PieceSink& take) const {
    // The fallback reads the file whole and passes it as one piece, its size standing for the
    // stored bytes too. An empty file still gets one call, whereas the zip version makes none.
    const Bytes content = Read(file);
    take(content, content.size());
}

std::unique_ptr<Archive> Archive::OpenZip(const Path& path) {
    std::error_code error;
    // When the size can't be found, file_size returns the largest value of its type, so the path
    // goes to libzip, which reports the failure. A file of exactly 1 MiB is still read whole.
    if (std::filesystem::file_size(path, error) <= kLargestInMemory) {
        return OpenZip(ReadFile(path));
    }
    return std::make_unique<ZipArchive>(path);
}

std::unique_ptr<Archive> Archive::OpenZip(Bytes content) {
    return std::make_unique<ZipArchive>(std::move(content));
}

std::unique_ptr<Archive> Archive::OpenFolder(const Path& folder) {
    return std::make_unique<FolderArchive>(folder);
}

}  // namespace engine
