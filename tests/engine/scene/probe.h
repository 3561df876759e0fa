#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

/// Writes "name.hook" into the trace for each hook, and then does what the test asked for in that hook.
class Probe : public Component {
public:
    static inline std::vector<std::string> trace;

    static Handle<Probe> Make(std::string name, Handle<Node> parent = {}) {
        return Node::Create(std::move(name), parent)->AddComponent<Probe>();
    }
    static std::vector<std::string> TakeTrace() { return std::exchange(trace, {}); }

    std::map<std::string, std::function<void(Probe&)>> on;
    int scratch = 0;

private:
    void DidWake() override { Note("wake"); }
    void DidEnable() override { Note("enable"); }
    void DidStart() override { Note("start"); }
    void FixedStep() override { Note("fixed"); }
    void FrameStep() override { Note("frame"); }
    void LateStep() override { Note("late"); }
    void DidDisable() override { Note("disable"); }
    void WillDestroy() override { Note("destroy"); }
    void WillQuit() override { Note("quit"); }

    void Note(const std::string& hook);
};

}  // namespace engine
