#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "config/models/game_state_listener.h"
#include "engine/scene/component.h"

namespace Framework {

enum class TimerUpdateStage { eFixUpdate, eUpdate, eLateUpdate };

class ITimerEntry {
public:
    virtual ~ITimerEntry() = default;

    /// True when the entry has finished and is to be removed.
    virtual bool Update(float now) = 0;
    /// Releases what the entry holds.
    virtual void Kill() = 0;
    virtual void MarkDead() = 0;
    virtual bool IsDead() const = 0;

    std::uint32_t ID = 0;
    bool IsPause = false;
};

/// Keeps entries by id, and updates each in one of the frame's three steps.
class TimerManagerBase : public engine::Component, public GameState::IGameStateListener {
public:
    /// In a stage that does not exist the entry never runs. Raises for an id that is present.
    std::uint32_t _StartTimer(engine::Shared<ITimerEntry> entry, TimerUpdateStage stage);
    void _StopTimer(std::uint32_t key);
    void _PauseTimer(std::uint32_t key, bool pause);
    /// True for an unknown key too.
    bool _IsDead(std::uint32_t key) const;
    std::vector<std::uint32_t> _GetRunningID() const;
    void _StopAllTimer();

    void QuitApplication() override;

protected:
    std::uint32_t NextTimerID() { return ++m_timer_id; }
    virtual void OnRecycle(engine::Shared<ITimerEntry> /*entry*/) {}

private:
    using Entries = std::vector<engine::Shared<ITimerEntry>>;

    void FixedStep() override { RunPass(TimerUpdateStage::eFixUpdate); }
    void FrameStep() override { RunPass(TimerUpdateStage::eUpdate); }
    void LateStep() override { RunPass(TimerUpdateStage::eLateUpdate); }

    void RunPass(TimerUpdateStage stage);
    ITimerEntry* Find(std::uint32_t key) const;

    /// By stage.
    std::array<Entries, 3> m_lists;
    std::map<std::uint32_t, engine::Shared<ITimerEntry>> m_active;
    std::uint32_t m_timer_id = 0;
};

}  // namespace Framework
