#pragma once

#include <functional>
#include <string>

#include "engine/base/handle.h"
#include "engine/base/value.h"

namespace engine {
class HostProxy;
}

// Native implementations of the speech library's listener interfaces. Each forwards the host's calls to
// the callbacks it was given; a missing callback ignores its call.

namespace GameLogic {

class XFInitListener {
public:
    explicit XFInitListener(std::function<void(int code)> onInit);
    const engine::Shared<engine::HostProxy>& Proxy() const { return m_proxy; }

private:
    engine::Shared<engine::HostProxy> m_proxy;
};

class XFSynthesizerListener {
public:
    struct Callbacks {
        std::function<void()> onSpeakBegin;
        std::function<void()> onSpeakPaused;
        std::function<void()> onSpeakResumed;
        std::function<void(int percent, int beginPos, int endPos, const std::string& info)> onBufferProgress;
        std::function<void(int percent, int beginPos, int endPos)> onSpeakProgress;
        std::function<void(const engine::Value& error)> onCompleted;
    };

    explicit XFSynthesizerListener(Callbacks callbacks = {});
    const engine::Shared<engine::HostProxy>& Proxy() const { return m_proxy; }

private:
    engine::Shared<engine::HostProxy> m_proxy;
};

/// Gathers a recognition's partial results and hands on the whole text with the last.
class XFCommonRecognizerListener {
public:
    struct Callbacks {
        std::function<void(int volume, const engine::Value& data)> onVolumeChanged;
        std::function<void()> onBeginOfSpeech;
        std::function<void()> onEndOfSpeech;
        std::function<void(const std::string& text)> onResult;
        std::function<void(const engine::Value& error)> onError;
    };

    static constexpr const char* kJsonParser = "j1.JsonParser";

    explicit XFCommonRecognizerListener(Callbacks callbacks = {});
    const engine::Shared<engine::HostProxy>& Proxy() const { return m_proxy; }

private:
    struct Gathered;

    std::shared_ptr<Gathered> m_gathered;
    engine::Shared<engine::HostProxy> m_proxy;
};

}  // namespace GameLogic
