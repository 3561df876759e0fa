/*
 * Plays tones of a known level through an audio source and compares what the mixer gives out with
 * the expected sum of level times volume. Listen measures the output and RunFor lets time pass, so
 * the order of these calls decides which sounds are still running. The fixture gives each test its
 * own speaker node and shuts the engine down afterwards.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/base/error.h"
#include "engine/io/files.h"
#include "engine/scene/frame/frame_loop.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/sound.h"

namespace engine {
namespace {

using support::Listen;
using support::RunFor;
using support::ToneWav;

constexpr float kTolerance = 0.02f;

class Audio : public testing::Test {
protected:
    // Runs after a failed or skipped test too, so that no sound carries over into the next one.
    ~Audio() override { ShutDown(); }

    static Shared<AudioClip> Tone(float seconds, float level) {
        return AudioClip::FromWav(AsBytes(ToneWav(seconds, level)));
    }

    Handle<AudioSource> source = Node::Create("speaker")->AddComponent<AudioSource>();
};

TEST_F(Audio, AClipIsHeardAtItsVolumeUntilItEndsUnlessItLoops) {
    source->SetClip(Tone(1, 0.8f));
    source->Play();
    EXPECT_NEAR(Listen(), 0.8f, kTolerance);
    source->SetVolume(0.5f);
    // 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(Listen(), 0.4f, kTolerance);
    source->SetMute(true);
    EXPECT_NEAR(Listen(), 0, kTolerance);
    // Muting silences the source but doesn't stop it; the clip runs on towards its end.
    EXPECT_TRUE(source->IsPlaying());
    // The tone lasts 1 second and this adds only 0.8, so the rest has to come from the three
    // Listen calls before it.
    RunFor(0.8);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    // Two and a half times the clip's length, so it can only still be playing by starting over.
    RunFor(2.5);
    EXPECT_TRUE(source->IsPlaying());
    source->GetNode().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Audio, WithoutASoundCardOneLineSaysSoAndTheSoundIsStillMixed) {
    if (FolderExists("/dev/snd")) {
        GTEST_SKIP() << "this machine has a sound card";
    }
    const support::LogCapture log;
    Mixer::PreferSoundCard();
    // The sound libraries can write to stderr directly, past the log, so their lines have to be
    // caught here. The capture must begin before Play.
    testing::internal::CaptureStderr();
    source->SetClip(Tone(1, 0.8f));
    source->Play();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.Count("there is no sound device"), 1);
    EXPECT_THAT(log.All(), testing::SizeIs(1));
    EXPECT_THAT(printed, testing::Not(testing::HasSubstr("ALSA")));
    EXPECT_THAT(printed, testing::Not(testing::HasSubstr("ALSOFT")));
    EXPECT_NEAR(Listen(), 0.8f, kTolerance);
}

TEST_F(Audio, OneShotsOverlapAndOutlastTheClip) {
    source->SetClip(Tone(1, 0.4f));
    source->Play();
    source->PlayOneShot(Tone(1, 0.2f));
    source->PlayOneShot(Tone(1, 0.1f));
    // 0.4 + 0.2 + 0.1 = 0.7: one-shots are added to the clip and don't replace it or each other.
    EXPECT_NEAR(Listen(), 0.7f, kTolerance);
    source->SetClip(nullptr);
    // Taking the clip away ends its 0.4 alone and leaves 0.2 + 0.1. Stop then ends the one-shots
    // as well.
    EXPECT_NEAR(Listen(), 0.3f, kTolerance);
    source->Stop();
    EXPECT_NEAR(Listen(), 0, kTolerance);
}

TEST_F(Audio, AScriptGivesTheClipMutesAndPlaysOneShots) {
    support::LuaSandbox lua;
    lua.SetGlobal("source", source);
    lua.SetGlobal("tone", Tone(1, 0.4f));
    lua.SetGlobal("chime", Tone(1, 0.2f));
    lua.RunLua("source.Clip = tone  source:Play()  source:PlayOneShot(chime)");
    EXPECT_NEAR(Listen(), 0.6f, kTolerance);
    EXPECT_TRUE(lua.Eval<bool>("source.Clip == tone and not source.Mute"));
    lua.RunLua("source.Mute = true");
    EXPECT_TRUE(source->Mute());
    EXPECT_NEAR(Listen(), 0, kTolerance);
    lua.RunLua("source.Mute = false  source.Clip = nil");
    EXPECT_FALSE(source->Clip());
    // Setting the clip to nil silences the tone, but the chime has run on through the mute and is
    // heard again at 0.2.
    EXPECT_NEAR(Listen(), 0.2f, kTolerance);
}

TEST_F(Audio, AnOggFromABundlePlays) {
    // Needs the freedesktop sound theme installed on the machine.
    const Bytes bell = ReadFile("/usr/share/sounds/freedesktop/stereo/complete.oga");
    const auto clip = support::MakeBundle({{"bell.ogg", std::string(AsText(bell))}})->Load<AudioClip>("bell");
    EXPECT_NEAR(clip->Length(), 1.09, 0.01);
    source->PlayOneShot(clip);
    EXPECT_GT(Listen(), 0.05f);
}

TEST_F(Audio, ADamagedFileGivesAnErrorOrAShorterClip) {
    const std::string whole = ToneWav(0.01f, 1);
    constexpr std::size_t kHeaderSize = 44;
    for (std::size_t at = 0; at < kHeaderSize; ++at) {
        // A file cut anywhere within its 44 header bytes must be refused.
        EXPECT_THROW(AudioClip::FromWav(AsBytes(whole).first(at)), FormatError) << at;
        std::string damaged = whole;
        damaged[at] = '\xFF';
        try {
            // A damaged byte may still leave a readable header, so playing the clip is allowed
            // too. Any exception other than FormatError escapes and fails the test.
            source->PlayOneShot(AudioClip::FromWav(AsBytes(damaged)));
        } catch (const FormatError&) {
            // Refused, as a damaged header may be.
            continue;
        }
    }
    // A file cut within its sound data is accepted and gives a shorter clip: 441 bytes are half of
    // this tone, so 0.01 seconds become 0.005.
    EXPECT_NEAR(AudioClip::FromWav(AsBytes(whole).first(kHeaderSize + 441))->Length(), 0.005, 0.0001);
    EXPECT_THROW(AudioClip::FromOgg(AsBytes(whole)), FormatError);
}

}  // namespace
}  // namespace engine
