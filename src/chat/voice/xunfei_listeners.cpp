/*
 * Adapts the speech library's Java listener interfaces to C++ callbacks. Each listener owns a host
 * proxy whose handler compares the reported method name with those it knows, converts the
 * arguments and calls the matching callback; other names are ignored. The init and synthesizer
 * listeners keep nothing between calls, while the recognizer listener collects text over several
 * onResult calls before handing it on.
 */
#include "chat/voice/xunfei_listeners.h"

#include <memory>
#include <utility>

#include "chat/voice/xunfei_component.h"
#include "engine/base/numbers.h"
#include "engine/device/device.h"
#include "engine/device/host.h"

namespace GameLogic {
namespace {

// An argument that is not a number reads as 0, which the callback cannot tell from a real 0.
int IntAt(const engine::Values& args, std::size_t index) {
    const engine::Value& value = engine::At(args, index);
    return value.IsNumber() ? engine::Truncate<int>(value.ToDouble()) : 0;
}

// The fallback is static so that the returned reference never points at a temporary. Otherwise it
// points into args and is valid only as long as they are.
const engine::Value& ArgAt(const engine::Values& args, std::size_t index) {
    static const engine::Value kNone;
    return index < args.size() ? args[index] : kNone;
}

// Calling an empty std::function throws std::bad_function_call, so this test is what makes each
// callback optional.
template <class Callback, class... Args>
void Forward(const Callback& callback, Args&&... args) {
    if (callback) {
        callback(std::forward<Args>(args)...);
    }
}

}  // namespace

XFInitListener::XFInitListener(std::function<void(int)> onInit)
    : m_proxy(engine::MakeShared<engine::HostProxy>(
          "com.iflytek.cloud.InitListener",
          [onInit = std::move(onInit)](const std::string& method, const engine::Values& args) {
              if (method == "onInit") {
                  Forward(onInit, IntAt(args, 0));
              }
          })) {}

XFSynthesizerListener::XFSynthesizerListener(Callbacks callbacks)
    : m_proxy(engine::MakeShared<engine::HostProxy>(
          "com.iflytek.cloud.SynthesizerListener",
          [callbacks = std::move(callbacks)](const std::string& method, const engine::Values& args) {
              if (method == "onSpeakBegin") {
                  Forward(callbacks.onSpeakBegin);
              } else if (method == "onSpeakPaused") {
                  Forward(callbacks.onSpeakPaused);
              } else if (method == "onSpeakResumed") {
                  Forward(callbacks.onSpeakResumed);
              } else if (method == "onBufferProgress") {
                  Forward(callbacks.onBufferProgress, IntAt(args, 0), IntAt(args, 1), IntAt(args, 2),
                          ArgAt(args, 3).ToString());
              } else if (method == "onSpeakProgress") {
                  Forward(callbacks.onSpeakProgress, IntAt(args, 0), IntAt(args, 1), IntAt(args, 2));
              } else if (method == "onCompleted") {
                  Forward(callbacks.onCompleted, ArgAt(args, 0));
              }
          })) {}

// Held through a shared pointer that the proxy's handler copies, so the text stays valid for the
// handler even if the proxy outlives the listener.
struct XFCommonRecognizerListener::Gathered {
    std::string text;
};

// The handler captures m_gathered, so that member must be declared, and thus initialised, before
// m_proxy.
XFCommonRecognizerListener::XFCommonRecognizerListener(Callbacks callbacks)
    : m_gathered(std::make_shared<Gathered>()),
      m_proxy(engine::MakeShared<engine::HostProxy>(
          "com.iflytek.cloud.RecognizerListener", [callbacks = std::move(callbacks), gathered = m_gathered](
                                                      const std::string& method, const engine::Values& args) {
              if (method == "onVolumeChanged") {
                  Forward(callbacks.onVolumeChanged, IntAt(args, 0), ArgAt(args, 1));
              } else if (method == "onBeginOfSpeech") {
                  XunFeiCompoment::SetErr("onBeginOfSpeech");
                  Forward(callbacks.onBeginOfSpeech);
              } else if (method == "onEndOfSpeech") {
                  XunFeiCompoment::SetErr("onEndOfSpeech");
                  Forward(callbacks.onEndOfSpeech);
              } else if (method == "onResult") {
                  auto* result = ArgAt(args, 0).AsObject<engine::HostObject>();
                  // Returns before the last flag is looked at, so a call without a result object
                  // neither adds text nor delivers any.
                  if (!result) {
                      return;
                  }
                  XunFeiCompoment::SetErr("onResult");
                  const std::string json = result->Call("getResultString").ToString();
                  // Pieces are joined in the order they arrive: "good " followed by a last
                  // "morning" reaches onResult once, as "good morning".
                  gathered->text +=
                      engine::Device::Current().CallStatic(kJsonParser, "parseIatResult", {json}).ToString();
                  const engine::Value& is_last = ArgAt(args, 1);
                  if (is_last.Is<bool>() && is_last.As<bool>()) {
                      // The buffer is emptied before the callback runs, so the next recognition
                      // starts from nothing even if the callback throws.
                      const std::string text = std::exchange(gathered->text, {});
                      XunFeiCompoment::SetErr(text);
                      Forward(callbacks.onResult, text);
                  }
              } else if (method == "onError") {
                  Forward(callbacks.onError, ArgAt(args, 0));
              }
          })) {}

}  // namespace GameLogic
