#pragma once

#include <array>
#include <concepts>
#include <deque>

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "entity/commands/command.h"

/// The command pool lives in command_pool.cpp.

namespace GameLogic {

/// The free commands, one first-in-first-out queue per kind. It lives on the persistent game-mode object;
/// a command is reset when it is taken out, not when it is put back.
class CommandPool : public engine::Component {
public:
    using Queue = std::deque<engine::Shared<Command>>;

    static void Describe(engine::Type<CommandPool>& type);

    /// The oldest free command of the kind, reset, or a new T. Works without an instance, with a new T.
    template <std::derived_from<Command> T>
    static engine::Shared<T> Spawn(eCommandType key) {
        if (engine::Shared<Command> command = TakeFree(key)) {
            command->Reset();
            return command.As<T>();
        }
        return engine::MakeShared<T>();
    }
    /// Appends the command to the kind's queue; without an instance it is dropped.
    static void Despawn(eCommandType key, engine::Shared<Command> command);
    /// Empties every queue; the game mode does it when it ends.
    static void Clear();
    /// Null before the pool wakes.
    static engine::Handle<CommandPool> Instance() { return sIntance; }
    const std::array<Queue, static_cast<int>(eCommandType::eMax)>& CommandPools() const { return mPools; }

protected:
    void DidWake() override;
    void WillDestroy() override;

private:
    /// Null when the kind has none free, or there is no pool.
    static engine::Shared<Command> TakeFree(eCommandType key);

    static inline engine::Handle<CommandPool> sIntance;
    std::array<Queue, static_cast<int>(eCommandType::eMax)> mPools;
};

}  // namespace GameLogic
