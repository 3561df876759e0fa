/*
 * Forwards static script calls on "GameInterface" to the current SoundManager. Calls go through
 * WithSoundManager, which looks the manager up anew and skips the work when there is none, so
 * scripts may call at any time, even before a manager exists. Calls with a result set a neutral
 * value first and let the forwarded call overwrite it.
 */
#include "engine/lua/bindings.h"
#include "sound/sound_manager.h"

// The game facade's sound calls. Without a sound manager they do nothing, or answer a neutral value.

namespace GameEffects {
namespace {

// Runs `call` before it returns and does not store it, which is why callers can capture their
// parameters and results by reference.
template <class Call>
void WithSoundManager(Call call) {
    // The handle is fetched for each call and not kept, so a manager that has been replaced or has
    // gone is not used.
    if (const engine::Handle<SoundManager> sounds = SoundManager::Instance()) {
        call(*sounds);
    }
}

// Covers the effects, the map's sounds and the preloaded sounds. Music is left out because it has
// a switch of its own, "SoundManager_SetBgMusicMute".
void SetSoundEffectMute(bool mute) {
    WithSoundManager([&](SoundManager& sounds) {
        for (const SoundGroupType group :
             {SoundGroupType::eSound, SoundGroupType::eSound3D, SoundGroupType::eSoundPreload}) {
            sounds.SetMute(group, mute);
        }
    });
}

// Goes over the same three groups as SetSoundEffectMute; a group added to one list probably
// belongs in the other too.
void SetSoundEffectVolume(float volume) {
    WithSoundManager([&](SoundManager& sounds) {
        for (const SoundGroupType group :
             {SoundGroupType::eSound, SoundGroupType::eSound3D, SoundGroupType::eSoundPreload}) {
            sounds.SetVolume(group, volume);
        }
    });
}

}  // namespace

// The names are what scripts call, prefix included. Parameter types matter as well, since the
// bindings derive the script arguments from these signatures.
LUA_BINDINGS(lua) {
    lua.Statics("GameInterface")
        .Static("SoundManager_MaskSkillSoundSetting",
                [](bool without_player, bool without_pet) {
                    WithSoundManager([&](SoundManager& sounds) {
                        sounds.MaskSkillSoundSetting(without_player, without_pet);
                    });
                })
        .Static("SoundManager_PlayBgMusic",
                [](int id) { WithSoundManager([&](SoundManager& sounds) { sounds.PlayBgMusic(id); }); })
        .Static("SoundManager_PlayBgMusicOverlay",
                [](int id) {
                    // Stays kNoSound without a manager, so the script gets a number in either
                    // case.
                    int before = SoundManager::kNoSound;
                    WithSoundManager([&](SoundManager& sounds) { before = sounds.PlayBgMusicOverlay(id); });
                    return before;
                })
        .Static("SoundManager_StopBgMusic",
                [] { WithSoundManager([](SoundManager& sounds) { sounds.StopBgMusic(); }); })
        .Static("SoundManager_PlayEffect",
                [](int id, bool loop, int priority) {
                    // The script keeps this handle to pass to "SoundManager_StopEffect" later;
                    // kNoSound tells it that nothing was started.
                    int handle = SoundManager::kNoSound;
                    WithSoundManager(
                        [&](SoundManager& sounds) { handle = sounds.PlayEffect(id, loop, priority); });
                    return handle;
                })
        .Static(
            "SoundManager_StopEffect",
            [](int handle) { WithSoundManager([&](SoundManager& sounds) { sounds.StopEffect(handle); }); })
        .Static("SoundManager_StopAllEffect",
                [] { WithSoundManager([](SoundManager& sounds) { sounds.StopAllEffect(); }); })
        .Static("SoundManager_PlayPreloadEffect",
                [](std::string_view name) {
                    WithSoundManager([&](SoundManager& sounds) { sounds.PlayPreloadEffect(name); });
                })
        .Static("SoundManager_SetMute",
                [](int type, bool mute) {
                    WithSoundManager([&](SoundManager& sounds) {
                        // The number is the enumerator's position in SoundGroupType, so 0 mutes
                        // the music and 3 the sounds of a map.
                        sounds.SetMute(static_cast<SoundGroupType>(type), mute);
                    });
                })
        .Static("SoundManager_IsMute",
                [](int type) {
                    // Without a manager a group counts as not muted.
                    bool mute = false;
                    WithSoundManager([&](SoundManager& sounds) {
                        mute = sounds.IsMute(static_cast<SoundGroupType>(type));
                    });
                    return mute;
                })
        .Static("SoundManager_SetVolume",
                [](int type, float volume) {
                    WithSoundManager([&](SoundManager& sounds) {
                        // Sets one group, numbered as for "SoundManager_SetMute"; the calls for
                        // music and effects further down need no number.
                        sounds.SetVolume(static_cast<SoundGroupType>(type), volume);
                    });
                })
        .Static(
            "SoundManager_SetBgMusicMute",
            [](bool mute) {
                // The group is fixed here, so scripts can switch the music without knowing its
                // number.
                WithSoundManager([&](SoundManager& sounds) { sounds.SetMute(SoundGroupType::eMusic, mute); });
            })
        .Static("SoundManager_SetBgMusicVolume",
                [](float volume) {
                    WithSoundManager(
                        [&](SoundManager& sounds) { sounds.SetVolume(SoundGroupType::eMusic, volume); });
                })
        .Static("SoundManager_SetSoundEffectMute", &SetSoundEffectMute)
        .Static("SoundManager_SetSoundEffectVolume", &SetSoundEffectVolume)
        .Static("SoundManager_InitScene", [] {});
}

}  // namespace GameEffects
