/*
 * Plays effects and music through the sound manager and judges the outcome by the level that
 * Listen returns. Effects share ten voices, and a handle names both the voice and the start, so an
 * old handle cannot stop a newer sound. Bundles arrive at once, late or never, which lets the
 * tests order loading against playing, stopping and fading. The last tests repeat the main calls
 * from Lua on the same fixture.
 */
#include "sound/sound_manager.h"

#include <gmock/gmock.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "sound/sound_data_model.h"
#include "support/engine/frames.h"
#include "support/engine/sound.h"
#include "support/game/resource_fixture.h"
#include "support/game/table_builder.h"

namespace GameEffects {
namespace {

using support::Arrival;
using support::Listen;
using support::RunFor;
using support::ToneWav;

// Small against the steps of 0.1 between the sounds, so one is not taken for another.
constexpr float kTolerance = 0.02f;

/// The sounds are told apart by their levels: 0.1 for id 1, and so on.
class Sound : public support::ResourceFixture {
protected:
    // The values equal the ids in the table below, so kC is 3 and sounds at 0.3.
    enum { kA = 1, kLate, kC, kBroken, kOnServer };

    Sound() {
        support::WriteTable("soundconfig", R"([
            {"id": 1, "bundleName": "a.ab"},
            {"id": 2, "bundleName": "late.ab", "playWhenDownloaded": true},
            {"id": 3, "bundleName": "c.ab"},
            {"id": 4, "bundleName": "broken.ab"},
            {"id": 5, "bundleName": "server.ab"}])");
        AddBundle("a.ab", {{"a.wav", ToneWav(1.2f, 0.1f)}});
        // A late bundle waits for Deliver. Its sound plays once the bundle is there, as
        // playWhenDownloaded is set; "server.ab" is late too, but its row lacks that setting.
        AddBundle("late.ab", {{"late.wav", ToneWav(1, 0.2f)}}, Arrival::Late);
        AddBundle("c.ab", {{"c.wav", ToneWav(1, 0.3f)}});
        AddBundle("broken.ab", {}, Arrival::Never);
        AddBundle("server.ab", {}, Arrival::Late);
        const auto root = support::Instantiate(R"({"name": "SoundRoot", "children": [{"name": "BgMusic"},
            {"name": "PreloadSound", "children": [{"name": "Step", "components": [{"type": "AudioSource"}]}]}]})");
        sounds = root->AddComponent<SoundManager>();
        sounds->SetAssetDataSource(std::make_unique<SoundDataModel>());
    }

    // A handle is the voice times 100,000,000 plus a running number of starts. 100,000,002 is
    // therefore voice 1 and the second start.
    static int VoiceOf(int handle) { return handle / 100'000'000; }

    engine::Handle<SoundManager> sounds;
};

TEST_F(Sound, AnEleventhSoundStealsTheLowestPriorityAndItsOldHandleStopsNothing) {
    std::vector<int> handles;
    for (int i = 0; i < 10; ++i) {
        // The ten loops fill voices 0 to 9. Voice 4 gets priority 3 and all others 5, so it is the
        // one to be stolen, even by a newcomer of priority 1.
        handles.push_back(sounds->PlayEffect(kA, true, i == 4 ? 3 : 5));
    }
    EXPECT_EQ(handles[0], 1);
    EXPECT_EQ(handles[1], 100'000'002);
    const int thief = sounds->PlayEffect(kC, true, 1);
    EXPECT_EQ(VoiceOf(thief), 4);
    Settle();

    // The list still holds the old handle of voice 4. The nine other loops stop, but the thief
    // plays on at 0.3, because its handle has a newer start number.
    for (const int handle : handles) {
        sounds->StopEffect(handle);
    }
    EXPECT_NEAR(Listen(), 0.3f, kTolerance);
    sounds->StopEffect(thief);
    EXPECT_NEAR(Listen(), 0, kTolerance);
}

TEST_F(Sound, AmongEqualPrioritiesTheOneStartedASecondEarlierIsStolen) {
    for (int i = 0; i < 10; ++i) {
        sounds->PlayEffect(kA, true, i == 9 ? 3 : 9);
    }
    RunFor(2);
    // Voices 7 and 8 start again at the low priority, after voice 9.
    for (const int voice : {7, 8}) {
        // Voice 7 was the eighth start, so its handle is 700,000,008. After the restarts voices 7,
        // 8 and 9 share the lowest priority 3, and voice 9 is the oldest by two seconds.
        sounds->StopEffect(voice * 100'000'000 + voice + 1);
        EXPECT_EQ(VoiceOf(sounds->PlayEffect(kA, true, 3)), voice);
    }
    EXPECT_EQ(VoiceOf(sounds->PlayEffect(kC, true, 9)), 9);
}

TEST_F(Sound, AOneShotFreesItsVoiceAndLaterItsBundle) {
    sounds->PlayEffect(kA, false, 0);
    ASSERT_TRUE(support::RunUntil([] { return CountOf("a.ab") > 0; }));
    EXPECT_NEAR(Listen(), 0.1f, kTolerance);
    RunFor(1.5);
    // The 1.2 s tone has run out, but its voice is not given out yet, so this sound gets voice 1.
    // After another 0.2 s voice 0 is free again.
    EXPECT_EQ(VoiceOf(sounds->PlayEffect(kLate, false, 0)), 1);
    RunFor(0.2);
    EXPECT_EQ(VoiceOf(sounds->PlayEffect(kLate, false, 0)), 0);

    RunFor(1);
    Drain();
    EXPECT_FALSE(IsOpen("a.ab"));
}

TEST_F(Sound, OneUnusedBundleASecondIsLetGoTheLeastRecentlyUsedFirst) {
    const int c = sounds->PlayEffect(kC, true, 0);
    Settle();
    const int a = sounds->PlayEffect(kA, true, 0);
    Settle();
    const int late = sounds->PlayEffect(kLate, true, 0);
    Deliver("late.ab");
    Drain();
    ASSERT_EQ(CountOf("late.ab"), 3);
    ASSERT_EQ(CountOf("a.ab"), 3);
    // "late.ab" is stopped before "a.ab", yet "a.ab" is let go first: what counts is the order of
    // use, not of stopping.
    sounds->StopEffect(late);
    sounds->StopEffect(a);

    // The sound of "c.ab", listed first, still plays.
    ASSERT_TRUE(support::RunUntil([] { return CountOf("a.ab") < 2; }));
    EXPECT_EQ(CountOf("late.ab"), 2);
    EXPECT_EQ(CountOf("c.ab"), 3);
    // Just over a second leaves room for the next release, which takes "late.ab"; "c.ab" stays as
    // long as its loop plays.
    RunFor(1.1);
    EXPECT_LT(CountOf("late.ab"), 2);
    sounds->StopEffect(c);
    RunFor(1.1);
    EXPECT_LT(CountOf("c.ab"), 2);
}

TEST_F(Sound, WhatCannotBePlayedTakesNoVoice) {
    // 0 and 99 are not in the table. The sound on the server is refused as well, but asking for it
    // starts the download.
    for (const int id : {0, 99, static_cast<int>(kOnServer)}) {
        EXPECT_EQ(sounds->PlayEffect(id, false, 0), -1);
    }
    EXPECT_TRUE(Updater().IsDownloading("server.ab"));
    sounds->PlayEffect(kBroken, true, 0);
    Settle();
    // The broken bundle never loads, so its voice has been given back and the next sound gets
    // voice 0.
    EXPECT_EQ(VoiceOf(sounds->PlayEffect(kA, false, 0)), 0);
    EXPECT_THROW(sounds->SetMute(SoundGroupType::eSoundSingle, true), engine::KeyError);
}

TEST_F(Sound, TheMusicLastAskedForPlaysWhicheverLoadsLast) {
    // The call returns the id of the music asked for before, or -1 when there was none.
    EXPECT_EQ(sounds->PlayBgMusicOverlay(kA), -1);
    Settle();
    RunFor(2);
    EXPECT_NEAR(Listen(), 0.1f, kTolerance);

    sounds->PlayBgMusic(kLate);
    // Returns kLate although that track has not loaded: the request itself counts, not the
    // playing.
    EXPECT_EQ(sounds->PlayBgMusicOverlay(kC), kLate);
    RunFor(0.5);
    Deliver("late.ab");
    // The first track was at 0.1 and is fading out; the late arrival must not take over from kC,
    // which was asked for after it.
    EXPECT_LT(Listen(), 0.08f);
    RunFor(3.5);
    EXPECT_NEAR(Listen(), 0.3f, kTolerance);

    // Asking for the track that already plays does not fade it in anew, so the level is still 0.3
    // right away.
    sounds->PlayBgMusic(kC);
    EXPECT_NEAR(Listen(), 0.3f, kTolerance);
    sounds->StopBgMusic();
    RunFor(2);
    EXPECT_NEAR(Listen(), 0, kTolerance);
}

TEST_F(Sound, AStopDoesNotCancelATrackThatIsStillLoading) {
    sounds->PlayBgMusic(kLate);
    // Nothing plays yet, so there is nothing to fade out, and the request for the track stays in
    // force until its bundle arrives.
    sounds->StopBgMusic();
    RunFor(0.5);
    EXPECT_NEAR(Listen(), 0, kTolerance);
    Deliver("late.ab");
    RunFor(2.1);
    EXPECT_NEAR(Listen(), 0.2f, kTolerance);
}

TEST_F(Sound, AMusicVolumeSetWhileTheTrackFadesInIsWhereItEnds) {
    sounds->PlayBgMusic(kC);
    Settle();
    RunFor(0.5);
    const float reached = Listen();
    EXPECT_GT(reached, 0.05f);
    sounds->SetVolume(SoundGroupType::eMusic, 0.5f);
    // It goes on from where it was, not from the new volume.
    EXPECT_NEAR(Listen(), reached, 0.05f);
    RunFor(2);
    // The track's level 0.3 times the volume 0.5 gives 0.15.
    EXPECT_NEAR(Listen(), 0.15f, kTolerance);
}

TEST_F(Sound, PlacedSourcesFollowTheirGroups) {
    const auto step = engine::Node::Find("Step")->GetComponent<engine::AudioSource>();
    step->SetClip(engine::AudioClip::FromWav(engine::AsBytes(ToneWav(1, 0.8f))));
    sounds->SetVolume(SoundGroupType::eSoundPreload, 0.5f);
    // A name without a node is ignored. The level heard comes from "Step" alone: 0.8 times the
    // group's volume 0.5 is 0.4.
    sounds->PlayPreloadEffect("Unknown");
    sounds->PlayPreloadEffect("Step");
    EXPECT_NEAR(Listen(), 0.4f, kTolerance);

    sounds->SetMute(SoundGroupType::eSound3D, true);
    sounds->AddSceneSound(step);
    EXPECT_TRUE(step->Mute());
    // A source takes on the group's mute when it is added. Once removed it no longer follows the
    // group, so it stays muted when the group is unmuted.
    sounds->RemoveSceneSound(step);
    sounds->SetMute(SoundGroupType::eSound3D, false);
    EXPECT_TRUE(step->Mute());
}

}  // namespace
}  // namespace GameEffects

#include "support/engine/lua_fixture.h"

namespace GameEffects {
namespace {

// Joins the sounds and bundles of the fixture above with a Lua state.
class SoundScripts : public Sound, public support::LuaSandbox {};

TEST_F(SoundScripts, ScriptsPlayAndStopByHandleAndSetGroups) {
    RunLua(R"(
        local sounds = SoundManager.Instance
        handle = sounds:PlayEffect(3, true, 0)
        assert(handle > 0)
        assert(sounds:PlayEffect(99, false, 0) == -1)
        sounds:SetVolume(1, 0.5)
        assert(not sounds:IsMute(1))
    )");
    Settle();
    EXPECT_NEAR(Listen(), 0.15f, kTolerance);
    RunLua("SoundManager.Instance:StopEffect(handle)");
    EXPECT_NEAR(Listen(), 0, kTolerance);
    // A group that cannot be set reaches the script as an error.
    EXPECT_NE(ErrorOf("SoundManager.Instance:SetMute(4, true)"), "");
}

// A script plays placed sounds, stops all effects, swaps the music and sets the skill sound masks.
TEST_F(SoundScripts, ScriptsPlayPlacedSoundsSwapTheMusicAndStopEverything) {
    const auto step = engine::Node::Find("Step")->GetComponent<engine::AudioSource>();
    step->SetClip(engine::AudioClip::FromWav(engine::AsBytes(ToneWav(1, 0.8f))));
    SetGlobal("step", step);
    RunLua("GameInterface.SoundManager_PlayPreloadEffect('Step')");
    EXPECT_NEAR(Listen(), 0.8f, kTolerance);
    // The source is stopped first, so the 0.8 heard afterwards comes from the second call and not
    // from the first.
    RunLua("step:Stop()  SoundManager.Instance:PlayPreloadEffect('Step')");
    EXPECT_NEAR(Listen(), 0.8f, kTolerance);
    RunLua("step:Stop()  handle = SoundManager.Instance:PlayEffect(3, true, 0)");
    Settle();
    EXPECT_NEAR(Listen(), 0.3f, kTolerance);
    RunLua("SoundManager.Instance:StopAllEffect()");
    EXPECT_NEAR(Listen(), 0, kTolerance);

    RunLua(R"(
        GameInterface.SoundManager_PlayBgMusic(1)
        before = SoundManager.Instance:PlayBgMusicOverlay(3))");
    // As in C++, each overlay call returns the track asked for before it: 1 here, then 3.
    EXPECT_EQ(Eval<int>("before"), 1);
    EXPECT_EQ(Eval<int>("SoundManager.Instance:PlayBgMusicOverlay(1)"), 3);
    Settle();
    RunLua("SoundManager.Instance:ReleaseAll()");
    EXPECT_NEAR(Listen(), 0, kTolerance);

    RunLua(R"(
        SoundManager.Instance:SetMute(3, true)
        SoundManager.Instance:AddSceneSound(step))");
    EXPECT_TRUE(step->Mute());
    RunLua("SoundManager.Instance:RemoveSceneSound(step)  SoundManager.Instance:ClearSceneSound()");

    RunLua(R"(
        SoundManager.Instance:MaskSkillSoundSetting(false, false)
        SoundManager.sGameSharedHandleId = 7)");
    EXPECT_FALSE(SoundManager::sMaskWithoutPlayerSkillSound || SoundManager::sMaskWithoutPlayerPetSkillSound);
    EXPECT_EQ(SoundManager::sGameSharedHandleId, 7);
    EXPECT_TRUE(Eval<bool>(
        "not SoundManager.sMaskWithoutPlayerPetSkillSound and SoundManager.sGameSharedHandleId == 7"));

    // The source is looked up by its node's name at each call, so an earlier nil does not hide a
    // node created later.
    EXPECT_TRUE(Eval<bool>("SoundManager.Instance:GetVoiceSound() == nil"));
    const auto voice = engine::Node::Create("VoiceSound")->AddComponent<engine::AudioSource>();
    SetGlobal("voice", voice);
    EXPECT_TRUE(Eval<bool>("SoundManager.Instance:GetVoiceSound() == voice"));
    // A new data source knows the same table.
    EXPECT_GT(
        Eval<int>(
            "SoundManager.Instance:SetAssetDataSource() or SoundManager.Instance:PlayEffect(3, false, 0)"),
        0);
}

}  // namespace
}  // namespace GameEffects
