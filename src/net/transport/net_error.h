#pragma once

#include <string>

#include "engine/base/object.h"

namespace NetWorkUnit {

/// How a connection failed. Scripts hear the names.
enum class NetRet {
    NS_RET_OK,
    NS_RET_CONNECT_BEGIN_ERROR,
    NS_RET_CONNECT_END_ERROR,
    NS_RET_SEND_BEGIN_ERROR,
    NS_RET_SEND_END_ERROR,
    NS_RET_RECV_BEGIN_ERROR,
    NS_RET_RECV_END_ERROR,
    NS_RET_RECV_REMOTE_CLOSE,
    NS_RET_RECV_BUFFER_FULLED,
};

struct NetErrorEvent : engine::Object {
    /// The code of a failure that did not come from the socket.
    static constexpr int kNoSocketError = -1;

    NetErrorEvent(NetRet type, int code, std::string message)
        : m_errorType(type), m_errorCode(code), m_errorMsg(std::move(message)) {}

    NetRet m_errorType;
    /// An errno value, 0 or kNoSocketError.
    int m_errorCode;
    std::string m_errorMsg;
};

/// Such as "ConnectionRefused"; the number for a code without a name.
std::string SocketErrorName(int code);

}  // namespace NetWorkUnit
