/*
 * Turns sound ids into playback. An id is looked up in the data source for a bundle and an asset
 * name, and these go to the group that does the playing; mute and volume reach the groups by type
 * instead. The groups are made in DidWake, so a call that needs one has to come after it. Beside
 * playback, a list of recent clips keeps their assets loaded, and FrameStep lets go of the unused
 * ones little by little.
 */
#include "sound/sound_manager.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "sound/music_group.h"
#include "sound/placed_sound_groups.h"
#include "sound/sound_data_model.h"
#include "sound/sound_group.h"

namespace GameEffects {
namespace {

using AssetBundleBuilder::AssetBundleCacheManager;
using engine::AudioSource;
using engine::Handle;
using Loaders::AssetRefHolder;

// In the unit of engine::Time::Delta. FrameStep drops at most one clip per interval.
constexpr float kReleaseInterval = 1;
/// The asset cache's count and the manager's.
constexpr int kUnusedCount = 2;
constexpr int kDownloadPriority = 5;

}  // namespace

struct SoundManager::Groups {
    explicit Groups(engine::Node& root) : effects(root) {}

    MusicGroup music;
    SoundGroup effects;
    SoundPreloadGroup preloaded;
    Sound3DGroup scene;
};

REGISTER_CLASS(SoundManager, engine::Component);

SoundManager::SoundManager() = default;

// Defaulted here because the header only forward-declares Groups and ISoundDataModel, and
// unique_ptr needs the full types to delete them.
SoundManager::~SoundManager() = default;

void SoundManager::DidWake() {
    GetNode().KeepAcrossScenes();
    SharedSingletonBehaviour::DidWake();
    m_groups = std::make_unique<Groups>(GetNode());
    // Hooked up after the groups are made, since ReleaseAll reaches for them.
    AssetBundleCacheManager::TearingDown().Add({this, &SoundManager::ReleaseAll});
}

SoundManager::Groups& SoundManager::GetGroups() const {
    return engine::Require(m_groups);
}

SoundGroupBase& SoundManager::Group(SoundGroupType type) const {
    switch (type) {
        case SoundGroupType::eMusic:
            return GetGroups().music;
        case SoundGroupType::eSound:
            return GetGroups().effects;
        case SoundGroupType::eSoundPreload:
            return GetGroups().preloaded;
        case SoundGroupType::eSound3D:
            return GetGroups().scene;
        default:
            throw engine::KeyError("there is no sound group {0}", type);
    }
}

void SoundManager::SetAssetDataSource(std::unique_ptr<ISoundDataModel> source) {
    m_data_model = std::move(source);
}

const AssetData* SoundManager::FindAssetData(int id) const {
    return m_data_model ? m_data_model->GetAssetData(id) : nullptr;
}

int SoundManager::PlayEffect(int id, bool loop, int priority) {
    // Id 0 stands for no sound and is not looked up. An unknown id and a sound that is merely
    // being fetched end the same way, in kNoSound.
    const AssetData* data = id == 0 ? nullptr : FindAssetData(id);
    if (!data || CheckSoundIsNeedDowloadOnly(*data)) {
        return kNoSound;
    }
    return GetGroups().effects.PlaySound(data->assetBundleName, data->assetName, loop, priority);
}

void SoundManager::StopEffect(int handleId) {
    GetGroups().effects.StopSound(handleId);
}

void SoundManager::StopAllEffect() {
    GetGroups().effects.StopAllSound();
}

void SoundManager::PlayPreloadEffect(std::string_view soundName) {
    GetGroups().preloaded.PlaySound(soundName);
}

void SoundManager::PlayBgMusic(int id) {
    if (const AssetData* data = FindAssetData(id)) {
        // Recorded only for a known id, so an unknown one leaves both the playing music and the
        // remembered id as they were.
        m_last_music_id = id;
        GetGroups().music.PlaySound(data->assetBundleName, data->assetName);
    }
}

int SoundManager::PlayBgMusicOverlay(int id) {
    // Read before PlayBgMusic overwrites it. With 7 as the last music, a call with 9 returns 7,
    // which the caller can later pass to PlayBgMusic to go back.
    const int previous = m_last_music_id;
    PlayBgMusic(id);
    return previous;
}

void SoundManager::StopBgMusic() {
    GetGroups().music.StopSound();
}

void SoundManager::AddSceneSound(Handle<AudioSource> audio) {
    GetGroups().scene.AddSceneSound(audio);
}

void SoundManager::RemoveSceneSound(Handle<AudioSource> audio) {
    GetGroups().scene.RemoveSceneSound(audio);
}

void SoundManager::ClearSceneSound() {
    GetGroups().scene.ClearScene();
}

void SoundManager::MaskSkillSoundSetting(bool maskwithoutplayer, bool maskwithoutplayerpet) {
    sMaskWithoutPlayerSkillSound = maskwithoutplayer;
    sMaskWithoutPlayerPetSkillSound = maskwithoutplayerpet;
}

Handle<AudioSource> SoundManager::GetVoiceSound() {
    // While the handle is empty each call searches again, so a node that appears later is still
    // found.
    if (!m_voice_sound) {
        // A scene without the node has no voice playback, which is no reason to raise.
        if (const Handle<engine::Node> node = engine::Node::Find("VoiceSound")) {
            m_voice_sound = node->GetComponent<AudioSource>();
        }
    }
    return m_voice_sound;
}

bool SoundManager::CheckSoundIsNeedDowloadOnly(const AssetData& data) {
    if (data.playWhenDownloaded) {
        return false;
    }
    AssetBundleBuilder::IBundleUpdater& updater = AssetBundleCacheManager::Updater();
    if (updater.LocateBundle(data.assetBundleName) != AssetBundleBuilder::BundleStore::Server) {
        return false;
    }
    // Nobody waits for this download, hence the empty callback: the request that started it stays
    // silent.
    updater.FetchBundle(data.assetBundleName, kDownloadPriority, true, [](const engine::OptionalText&) {});
    return true;
}

void SoundManager::AddAssetRef(const Loaders::AssetRef& handle) {
    const auto listed = std::ranges::find(m_recent_clips, handle, &AssetRefHolder::assetRef);
    if (listed == m_recent_clips.end()) {
        m_recent_clips.emplace_back(handle);
    } else {
        // Moves the listed clip to the back: with A, B, C and B used again, the list becomes A, C,
        // B. A second entry would not fit kUnusedCount, which allows for one count by the manager.
        std::rotate(listed, listed + 1, m_recent_clips.end());
    }
}

void SoundManager::FrameStep() {
    m_time_since_release += engine::Time::Delta();
    if (m_time_since_release < kReleaseInterval) {
        return;
    }
    m_time_since_release = 0;
    const auto is_unused = [](const AssetRefHolder& clip) {
        return clip.assetRef()->ReferencedCount() == kUnusedCount;
    };
    // The search starts at the least recently used clip and one goes per pass, so ten unused clips
    // need ten intervals.
    if (const auto unused = std::ranges::find_if(m_recent_clips, is_unused); unused != m_recent_clips.end()) {
        m_recent_clips.erase(unused);
    }
}

void SoundManager::ReleaseAll() {
    GetGroups().music.Clear();
    GetGroups().effects.Clear();
    m_recent_clips.clear();
}

}  // namespace GameEffects
