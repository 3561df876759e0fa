#pragma once

#include "engine/base/handle.h"

namespace engine {

class AudioClip;

/// One clip that plays from its construction to its end or its destruction. Internal to the engine.
class Voice {
public:
    /// Stays silent when the mixer has no voice left.
    Voice(Shared<AudioClip> clip, float gain, bool loop);
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice();

    bool IsPlaying() const;
    void SetGain(float gain);
    void SetLoop(bool loop);

    /// A clip gives its buffer back with this. Harmless for 0.
    static void ReleaseBuffer(unsigned buffer);

private:
    bool IsUsable() const;

    Shared<AudioClip> m_clip;
    unsigned m_source = 0;
};

}  // namespace engine
