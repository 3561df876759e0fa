/*
 * Turns a socket error number into a readable name by looking it up in a fixed table.
 */
#include "net/transport/net_error.h"

#include <cerrno>

namespace NetWorkUnit {

std::string SocketErrorName(int code) {
    static constexpr std::pair<int, const char*> kNames[] = {
        {0, "Success"},
        {NetErrorEvent::kNoSocketError, "SocketError"},
        {EACCES, "AccessDenied"},
        {EADDRINUSE, "AddressAlreadyInUse"},
        {EADDRNOTAVAIL, "AddressNotAvailable"},
        {EAFNOSUPPORT, "AddressFamilyNotSupported"},
        {ECONNABORTED, "ConnectionAborted"},
        {ECONNREFUSED, "ConnectionRefused"},
        {ECONNRESET, "ConnectionReset"},
        {EHOSTDOWN, "HostDown"},
        {EHOSTUNREACH, "HostUnreachable"},
        {EINVAL, "InvalidArgument"},
        {ENETDOWN, "NetworkDown"},
        {ENETRESET, "NetworkReset"},
        {ENETUNREACH, "NetworkUnreachable"},
        {ENOBUFS, "NoBufferSpaceAvailable"},
        {ENOTCONN, "NotConnected"},
        {EPIPE, "Shutdown"},
        {ETIMEDOUT, "TimedOut"},
    };
    // The first match wins, so if two constants share a number on some platform, the earlier entry
    // names it.
    for (const auto& [number, name] : kNames) {
        if (number == code) {
            return name;
        }
    }
    // A number outside the table is given in decimal, so the result is not empty and the code
    // stays readable in a log.
    return std::to_string(code);
}

}  // namespace NetWorkUnit
