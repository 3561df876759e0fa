/*
 * Unpacks a zip archive, from memory or from a file, entry by entry into a folder. UnZip calls
 * TryUnZip, which turns the exceptions of Extract into a logged text. Extract does the work and
 * feeds its position in the archive to ProgressEvents. Stopping and progress both hang on the
 * pieces read, so an entry without pieces does neither.
 */
#include "update/zip/uncompress.h"

#include "core/io/file_helper.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/assets/bundles/archive.h"
#include "engine/base/log.h"
#include "engine/io/chunked_files.h"
#include "update/lists/asset_bundle_info.h"

namespace UpdateSystem {
namespace {

/// Spaces the events by a hundredth of the archive.
class ProgressEvents {
public:
    ProgressEvents(bool enabled, engine::OptionalText name, std::uint64_t total)
        : m_enabled(enabled), m_name(std::move(name)), m_total(total) {}

    void Reach(std::uint64_t position) {
        // A call moves the threshold by one step at most, and the event carries the new threshold.
        // With a total of 5000 a step is 50: a first call at position 20 posts 50, and the next
        // event waits for position 50.
        if (position >= m_threshold) {
            m_threshold += m_total / 100;
            Post(m_threshold);
        }
    }

    void Finish() const { Post(m_total); }

private:
    void Post(std::uint64_t done) const {
        if (m_enabled) {
            GameCore::MsgDispatcher::SendMessageDelay(
                GameCore::GlobalEventType::UNZIP_PROGRESS,
                {m_name, static_cast<std::uint32_t>(done), static_cast<std::uint32_t>(m_total)});
        }
    }

    bool m_enabled;
    engine::OptionalText m_name;
    std::uint64_t m_total;
    std::uint64_t m_threshold = 0;
};

}  // namespace

bool Uncompress::UnZip(const engine::OptionalText& archive, const std::string& folder,
                       std::optional<engine::Bytes> content) const {
    return !TryUnZip(archive, folder, std::move(content));
}

engine::OptionalText Uncompress::TryUnZip(const engine::OptionalText& archive, const std::string& folder,
                                          std::optional<engine::Bytes> content) const {
    // With content the name may be none, since it then only labels the events.
    if (!content && !(archive && engine::FileExists(*archive))) {
        engine::LogError("{0} is not exist", archive);
        return engine::Format("{0} is not exist", archive);
    }
    try {
        Extract(archive, folder, std::move(content));
        return std::nullopt;
    } catch (const std::exception& failure) {
        engine::LogError("zip error:{0}", failure.what());
        return failure.what();
    }
}

void Uncompress::Extract(const engine::OptionalText& name, const std::string& folder,
                         std::optional<engine::Bytes> content) const {
    engine::CreateFolder(folder);
    // The size is taken before the next statement moves the content into the archive.
    ProgressEvents progress(m_bProgress, name, content ? content->size() : std::filesystem::file_size(*name));
    const auto archive = content ? engine::Archive::OpenZip(std::move(*content))
                                 : engine::Archive::OpenZip(engine::Path(*name));

    std::uint64_t position = 0;
    for (std::size_t index = 0; index < archive->Paths().size(); ++index) {
        const std::string& entry = archive->Paths()[index];
        if (entry.empty()) {
            continue;
        }
        try {
            // Must stay ahead of the next line, which already creates folders from the entry's
            // name.
            RequireContainedPath(entry);
            const std::string target = GameCore::FileHelper::CreateDirectoryFromFile(folder + '/' + entry);
            // A name that ends in a slash stands for a folder, so there is no content to write.
            if (target.ends_with('/')) {
                continue;
            }
            const std::uint64_t entry_start = position;
            engine::ReplaceFileInChunks(target, [&](const engine::ChunkSink& write) {
                archive->ReadInPieces(index, [&](engine::ByteView piece, std::uint64_t stored_bytes) {
                    if (m_stop.stop_requested()) {
                        // Wrapped below with the entry's name, this reaches TryUnZip like any
                        // other failure.
                        throw engine::Error("the extraction was stopped");
                    }
                    write(piece);
                    // The stored bytes count from the start of the entry: if the first entry ended
                    // at 300, a piece at 50 in the second gives 350.
                    position = entry_start + stored_bytes;
                    progress.Reach(position);
                });
            });
        } catch (const std::exception& failure) {
            throw engine::Error(
                engine::Format("the entry '{0}' cannot be unpacked: {1}", entry, failure.what()));
        }
    }
    // The position adds up the entries' data alone, without the zip's headers, so it can end short
    // of the total; this event closes the gap.
    progress.Finish();
}

}  // namespace UpdateSystem
