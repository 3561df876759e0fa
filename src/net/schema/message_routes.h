#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/object.h"
#include "net/schema/message_decoder.h"

namespace NetWorkUnit {

struct NetWorkProtocolInfo;

/// Where each received message goes by its two ids, worked out once for a schema, with the decoder of
/// every message that goes to the scripts. It keeps its schema.
class MessageRoutes {
public:
    enum class Kind : std::uint8_t { Native, Announcement, Script };

    struct Route {
        Kind kind = Kind::Native;
        /// Of a message for the scripts.
        std::optional<MessageReader> reader;
        bool has_fields = false;
    };

    explicit MessageRoutes(engine::Shared<const NetWorkProtocolInfo> schema);

    /// Inline, since the script codec asks it for every packet.
    const Route& Find(std::uint8_t sid, std::uint8_t pid) const {
        const std::vector<Route>& system = m_systems[sid];
        return system.empty() ? kNative : system[pid];
    }
    const NetWorkProtocolInfo& Schema() const { return *m_schema; }

private:
    /// Where the ids of a system that nothing names go.
    static const Route kNative;

    Route& Add(std::uint8_t sid, std::uint8_t pid);

    engine::Shared<const NetWorkProtocolInfo> m_schema;
    /// By system id; a system that nothing names has none.
    std::array<std::vector<Route>, 256> m_systems;
};

}  // namespace NetWorkUnit
