/*
 * Plays short sounds on a fixed set of voices, each with its own audio source. PlaySound picks a
 * voice, which takes a new handle, asks for the clip and returns the handle at once; OnLoaded
 * starts the sound later. The handle is also the voice's state: 0 means free, and a late callback
 * with another handle is ignored. One-shots free their voice by a timer, loops stay until they are
 * stopped or their voice is taken.
 */
#include "sound/sound_group.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/text/format.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "resources/assets/asset_loader.h"
#include "sound/sound_manager.h"

namespace GameEffects {
namespace {

/// How long a voice stays busy after its one-shot.
constexpr float kRestSeconds = 0.5f;

}  // namespace

bool SoundEffectInfo::IsStolenBefore(const SoundEffectInfo& other) const {
    // With equal priority the start must be at least a second earlier: 10.0 goes before 11.2, but
    // between 10.0 and 10.6 neither goes first.
    return m_priority != other.m_priority ? m_priority < other.m_priority : m_stamp - other.m_stamp <= -1;
}

int SoundEffectInfo::Play(const std::string& bundleName, const std::string& assetName, bool loop,
                          int priority) {
    // Drops the clip reference and the timer of the sound that had this voice, so that the timer
    // cannot free the new one.
    Reset();
    // Voice 3 with the counter at 7 gives 300000007. The voice's number keeps handles of different
    // voices apart.
    const int handle_id = s_handle_counter + m_sound_index * s_soundIndex_offset;
    // The counter, shared by the voices, runs from 1 to 99999999 and then starts at 1 again. It
    // skips 0, which would make voice 0 look free, and never reaches the next voice's range.
    s_handle_counter = s_handle_counter % (s_soundIndex_offset - 1) + 1;
    m_handle_id = handle_id;
    m_is_loop = loop;
    m_priority = priority;
    m_stamp = engine::Time::Real();

    // Guards against two changes before it runs: the voice may be gone, or it may have moved on to
    // another sound.
    const auto free_voice = [self = engine::Handle(this), handle_id] {
        if (self && self->m_handle_id == handle_id) {
            self->Reset();
        }
    };
    Loaders::AssetLoader::LoadAsset<engine::AudioClip>({handle_id}, bundleName, assetName, false,
                                                       {this, &SoundEffectInfo::OnLoaded}, {},
                                                       Loaders::eABLoadPriority::eMid, free_voice);
    return handle_id;
}

void SoundEffectInfo::OnLoaded(const engine::Values& args, const engine::Shared<engine::AudioClip>& clip,
                               const Loaders::AssetRef& handle) {
    // The voice was stopped or taken over while the clip was loading.
    if (args.front().As<int>() != m_handle_id) {
        return;
    }
    const engine::Handle<SoundManager> manager = SoundManager::Instance();
    manager->AddAssetRef(handle);
    m_holder.SetAssetRef(handle);
    if (m_is_loop) {
        m_source->SetClip(clip);
        m_source->SetLoop(true);
        m_source->Play();
    } else {
        m_source->PlayOneShot(clip);
        // A clip of 1.2 seconds keeps the voice busy for 1.7. Reset can cancel this timer through
        // m_finish.
        m_finish = manager->CallAfter(clip->Length() + kRestSeconds, {this, &SoundEffectInfo::Reset});
    }
}

void SoundEffectInfo::Stop() {
    if (m_source) {
        m_source->Stop();
    }
    Reset();
}

void SoundEffectInfo::Reset() {
    m_holder.Unload();
    m_handle_id = 0;
    m_finish.Stop();
    if (m_source) {
        m_source->SetLoop(false);
        m_source->SetClip(nullptr);
    }
}

// The index is both the node's suffix and the voice's number in its handles. Sources are listed
// twice: in m_sources for mute and volume, in m_voices for playing.
SoundGroup::SoundGroup(engine::Node& root) {
    for (int i = 0; i < SOUND_EFFECT_NUM; ++i) {
        const auto source = engine::Node::Create(engine::Format("{0}_{1}", "Sound2D", i), root)
                                ->AddComponent<engine::AudioSource>();
        m_sources.push_back(source);
        m_voices.push_back(std::make_unique<SoundEffectInfo>(i, source));
    }
}

int SoundGroup::PlaySound(const std::string& bundleName, const std::string& assetName, bool loop,
                          int priority) {
    return ChooseVoice().Play(bundleName, assetName, loop, priority);
}

// Sorting changes the order of m_voices for good, so a position there says nothing about a voice's
// number.
SoundEffectInfo& SoundGroup::ChooseVoice() {
    for (const auto& voice : m_voices) {
        if (voice->IsAvail()) {
            return *voice;
        }
    }
    // An insertion sort: "less than a second apart" is not transitive, which std::sort may not be given.
    for (std::size_t sorted = 1; sorted < m_voices.size(); ++sorted) {
        for (std::size_t i = sorted; i > 0 && m_voices[i]->IsStolenBefore(*m_voices[i - 1]); --i) {
            std::swap(m_voices[i], m_voices[i - 1]);
        }
    }
    // The front voice is taken whatever the new sound's own priority is.
    return *m_voices.front();
}

void SoundGroup::StopSound(int handleId) {
    for (const auto& voice : m_voices) {
        // Free voices have the handle 0, so the first check keeps a call with 0 from stopping
        // them.
        if (!voice->IsAvail() && voice->HandleId() == handleId) {
            voice->Stop();
        }
    }
}

void SoundGroup::StopAllSound() {
    for (const auto& voice : m_voices) {
        // Free voices are stopped too, since a one-shot can still be sounding after Reset.
        voice->Stop();
    }
}

// Unlike StopAllSound, this leaves the sources' one-shots playing.
void SoundGroup::Clear() {
    for (const auto& voice : m_voices) {
        voice->Reset();
    }
}

}  // namespace GameEffects
