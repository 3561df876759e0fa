/*
 * Builds the table that Find reads, with Script routes from the schema's received messages and
 * Announcement routes laid over them.
 */
#include "net/schema/message_routes.h"

#include "engine/base/numbers.h"
#include "net/schema/announcements.h"
#include "net/schema/protocol_info.h"

namespace NetWorkUnit {
namespace {

constexpr std::size_t kIdCount = 256;

}  // namespace

const MessageRoutes::Route MessageRoutes::kNative;

MessageRoutes::MessageRoutes(engine::Shared<const NetWorkProtocolInfo> schema) : m_schema(std::move(schema)) {
    for (const auto& [sid, system] : m_schema->protos) {
        for (const auto& [pid, message] : system.recv) {
            // Ids that no packet can carry.
            if (sid < 0 || sid >= static_cast<int>(kIdCount) || pid < 0 ||
                pid >= static_cast<int>(kIdCount)) {
                continue;
            }
            Route& route = Add(static_cast<std::uint8_t>(sid), static_cast<std::uint8_t>(pid));
            route.kind = Kind::Script;
            route.reader.emplace(message);
            route.has_fields = !message.args.empty();
        }
    }
    // Comes after the schema's messages, so an announcement replaces a Script route with the same
    // ids, its reader included.
    for (const auto& [sid, pid] : kAnnouncements) {
        Add(sid, pid) = Route{.kind = Kind::Announcement};
    }
}

MessageRoutes::Route& MessageRoutes::Add(std::uint8_t sid, std::uint8_t pid) {
    std::vector<Route>& system = m_systems[sid];
    // A system gets all 256 entries at once. Find can then index by any byte, and references from
    // Add are not moved by later ones.
    if (system.empty()) {
        system.resize(kIdCount);
    }
    return system[pid];
}

}  // namespace NetWorkUnit
