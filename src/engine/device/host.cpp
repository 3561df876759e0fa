#include "engine/device/host.h"

#include "engine/base/main_thread.h"

namespace engine {

HostProxy::HostProxy(std::string interface_name, Handler handler)
    : m_interface_name(std::move(interface_name)), m_handler(std::move(handler)) {}

void HostProxy::Call(const std::string& method, const Values& args) const {
    m_handler.CallIfSet(method, args);
}

void HostProxy::Post(std::string method, Values args) {
    PostToMainThread([self = ShareOf(*this), method = std::move(method), args = std::move(args)] {
        self->Call(method, args);
    });
}

}  // namespace engine
