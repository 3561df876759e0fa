#include "engine/io/files.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/error.h"
#include "engine/base/text/text.h"
#include "engine/io/byte_order_mark.h"
#include "engine/io/chunked_files.h"

namespace engine {
namespace {

constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 0777;

[[noreturn]] void ThrowIoError(std::string_view verb, const Path& path, int code = errno) {
    throw IoError("cannot {0} '{1}': {2}", verb, path.string(), std::generic_category().message(code));
}

class OpenFile {
public:
    OpenFile(const Path& path, int flags)
        : m_path(path), m_descriptor(open(path.c_str(), flags | O_CLOEXEC, kNewFileMode)) {
        if (m_descriptor < 0) {
            ThrowIoError("open", m_path);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { close(m_descriptor); }

    Bytes ReadAll() const {
        // The size is only a hint: the kernel's own files report 0.
        constexpr std::size_t kSpareRoom = 4096;
        Bytes bytes(Status().st_size + kSpareRoom);
        std::size_t size = 0;
        while (const auto count = Retry("read", read, bytes.data() + size, bytes.size() - size)) {
            size += count;
            if (size == bytes.size()) {
                bytes.resize(size * 2);
            }
        }
        bytes.resize(size);
        return bytes;
    }

    void ReadChunks(const ChunkSink& take) const {
        constexpr std::size_t kChunkSize = 64 << 10;
        Bytes chunk(kChunkSize);
        while (const auto count = Retry("read", read, chunk.data(), chunk.size())) {
            take({chunk.data(), count});
        }
    }

    void Write(ByteView content) const {
        while (!content.empty()) {
            content = content.subspan(Retry("write", write, content.data(), content.size()));
        }
    }

    /// Waits for other writers. False when one of them has renamed or removed the file meanwhile.
    bool Lock() const {
        Retry("lock", flock, LOCK_EX);
        struct stat named{};
        return stat(m_path.c_str(), &named) == 0 && named.st_ino == Status().st_ino;
    }

    void Rewrite(const std::function<void(const ChunkSink&)>& produce) const {
        Retry("write", ftruncate, 0);
        produce([this](ByteView chunk) { Write(chunk); });
        Retry("write", fdatasync);
    }

    /// As far as the file system has permissions.
    void CopyPermissionsOf(const Path& other) const {
        struct stat status{};
        if (stat(other.c_str(), &status) == 0) {
            fchmod(m_descriptor, (status.st_mode & kPermissionBits) | S_IWUSR);
        }
    }

private:
    struct stat Status() const {
        struct stat status{};
        Retry("examine", fstat, &status);
        return status;
    }

    /// Makes a system call on the file, again when a signal interrupts it.
    template <class Call, class... Args>
    std::size_t Retry(std::string_view verb, Call call, Args... args) const {
        while (true) {
            if (const auto result = call(m_descriptor, args...); result >= 0) {
                return result;
            }
            if (errno != EINTR) {
                ThrowIoError(verb, m_path);
            }
        }
    }

    Path m_path;
    int m_descriptor;
};

}  // namespace

bool FileExists(const Path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

bool FolderExists(const Path& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

void CreateFolder(const Path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        ThrowIoError("create the folder", path, error.value());
    }
}

Bytes ReadFile(const Path& path) {
    return OpenFile(path, O_RDONLY).ReadAll();
}

std::string ReadTextFile(const Path& path) {
    return std::string(WithoutByteOrderMark(AsText(ReadFile(path))));
}

void ReadFileInChunks(const Path& path, const ChunkSink& take) {
    OpenFile(path, O_RDONLY).ReadChunks(take);
}

void ReplaceFileInChunks(const Path& path, const std::function<void(const ChunkSink&)>& produce) {
    // Always the same name, so that the next write takes over what a kill left behind.
    const Path draft_path = path.parent_path() / ("." + path.filename().string() + ".draft");
    std::optional<OpenFile> draft;
    do {
        draft.emplace(draft_path, O_WRONLY | O_CREAT | O_NOFOLLOW);
    } while (!draft->Lock());

    try {
        draft->CopyPermissionsOf(path);
        draft->Rewrite(produce);
        if (rename(draft_path.c_str(), path.c_str()) != 0) {
            ThrowIoError("replace", path);
        }
    } catch (const std::exception&) {
        unlink(draft_path.c_str());
        throw;
    }
}

void ReplaceFile(const Path& path, ByteView content) {
    ReplaceFileInChunks(path, [content](const ChunkSink& write) { write(content); });
}

void ReplaceFile(const Path& path, std::string_view content) {
    ReplaceFile(path, AsBytes(content));
}

void AppendToFile(const Path& path, std::string_view content) {
    OpenFile(path, O_WRONLY | O_CREAT | O_APPEND).Write(AsBytes(content));
}

bool IsContainedPath(std::string_view name) {
    if (name.empty() || name.find('\0') != name.npos) {
        return false;
    }
    const std::vector<std::string> components = SplitAtAny(name, "/\\");
    const bool rooted = components.front().empty() || (name.size() > 1 && name[1] == ':');
    return !rooted && std::ranges::find(components, "..") == components.end();
}

}  // namespace engine
