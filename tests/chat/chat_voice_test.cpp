/*
 * Follows voice messages through the chat service on a fake Android device: recording,
 * recognition, sending, downloading and playing. A recording is started and ended, StartVoiceHand
 * says where it shall go, and frames then deliver the completions that end in a request at the
 * peer. Played files come from the same store folder, through the download folder, and the
 * automatic queues start them by channel. The voice component is mostly reached through static
 * calls, so one test's recording or playing state is shared by the service, the windows and the
 * scripts. Recorded lengths come from the time the test lets pass, rounded up to whole seconds.
 */
#include <chrono>

#include "chat/handlers/chat_message_handlers.h"
#include "chat/views/chat_window.h"
#include "chat/voice/gvoice_component.h"
#include "chat/voice/voice_tag.h"
#include "chat_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/wav.h"
#include "engine/base/text/regex.h"
#include "engine/device/local_voice_messages.h"
#include "engine/scene/frame/application.h"
#include "script/calls/callback_tables.h"
#include "sound/sound_manager.h"
#include "support/engine/fake_device.h"
#include "support/engine/frames.h"
#include "support/engine/temp_folder.h"
#include "ui/script/window_lua.h"

namespace GameLogic::testing_chat {
namespace {

using engine::LocalVoiceMessages;
using namespace std::literals;

/// The chat service in the game on an Android device whose voice-message service keeps its recordings in a
/// folder, with the voice component awake and its message key granted.
class Voice : public ChatFixture {
protected:
    // Sets up the device with its voice service first, then the component that uses it, then
    // enters the game. The frame that follows lets the message key be granted before a test starts
    // to record.
    Voice() {
        auto& device = support::FakeDevice::Install(engine::Platform::Android, m_folder);
        // A tenth of a second of sound. Its length does not matter to the tests, since the
        // reported seconds follow the running time.
        const std::vector<std::int16_t> samples(2205, 1000);
        const engine::Path microphone = m_folder / "microphone.wav";
        engine::ReplaceFile(microphone, engine::EncodeWav(samples, 1, 22050));
        auto service_of_device = std::make_unique<LocalVoiceMessages>(
            LocalVoiceMessages::Options{.store = m_folder / "store", .microphone = microphone});
        // The plain pointer is taken before the ownership moves to the device. It is good as long
        // as this device and its service stay installed.
        voice = service_of_device.get();
        device.voice_messages = std::move(service_of_device);
        engine::Node::Create("voice")->AddComponent<GVoiceCompoment>();
        service->EnterGameState();
        support::RunFrames(1, 0);
        Connect();
    }

    server::Request NextRequest() {
        EXPECT_TRUE(support::RunUntil([&] { return m_peer->HasInput(std::chrono::milliseconds(0)); }, 0));
        return m_peer->Receive();
    }
    // Runs a few frames so that pending work can finish, then gives the connection 50 ms to bring
    // a message, as a message that is still under way would otherwise be missed.
    bool NothingSent() {
        support::RunFrames(3, 0);
        return !m_peer->HasInput(std::chrono::milliseconds(50));
    }
    /// What the next recording will be heard to say.
    void WillHear(const std::string& text, int id = 1) {
        // The store numbers its recordings from voice1 and finds the text beside them, so a test's
        // second recording needs id 2.
        m_folder.Write("store/voice" + std::to_string(id) + ".txt", text);
    }
    /// A recording that the store holds as the next file id would.
    std::string Stored(const std::string& file_id) {
        // Puts a small valid recording in the store under the given id, ready to be downloaded,
        // and returns the id for use in the call.
        const std::vector<std::int16_t> samples(100, 5);
        m_folder.Write("store/" + file_id, engine::AsText(engine::EncodeWav(samples, 1, 22050)));
        return file_id;
    }

    support::TempFolder m_folder;
    LocalVoiceMessages* voice = nullptr;
};

// A chat partner with just an id and a name, as private messages need.
engine::Shared<ChatActorInfo> Partner(std::uint32_t id, std::string name) {
    const engine::Shared<ChatActorInfo> info = ChatInterface::AllocChatActorInfo(id);
    info->actorName = std::move(name);
    return info;
}

// Writes a tag and reads it back with the pattern, where the first group is the length. The text
// that was heard is put in as it is, so braces in it stay braces.
TEST(VoiceTag, TheWrittenTagReadsBackItsLengthAndFileId) {
    const std::string text = MakeVoiceText(5, "abc", "hello");
    EXPECT_EQ(text, "<v_o_i_c_e len=5 id=abc />hello");
    const std::optional<engine::RegexMatch> tag = VoiceTagPattern().Find(text);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->groups[1], "5");
    EXPECT_EQ(VoiceFileId(text), "abc");
    EXPECT_EQ(VoiceFileId("no tag"), std::nullopt);
    // What was heard is text, never a pattern.
    EXPECT_EQ(MakeVoiceText(2, "f", "{0} {{x}}"), "<v_o_i_c_e len=2 id=f />{0} {{x}}");
    // File ids become parts of paths, so empty ids, dot names, both kinds of slash and a zero
    // character are refused. The sv suffix keeps the zero character inside the last one, where a
    // plain C string would end at it.
    for (const std::string_view unsafe : {""sv, "."sv, ".."sv, "/x"sv, "a\\b"sv, "a/.."sv, "x\0y"sv}) {
        EXPECT_FALSE(IsSafeVoiceFileId(unsafe)) << unsafe;
    }
    EXPECT_TRUE(IsSafeVoiceFileId("voice1"));
}

// The recipient is fixed at the moment StartVoiceHand is called, although recognition ends later.
TEST_F(Voice, ARecordingGoesToThePartnerItWasMadeForWithItsLengthRoundedUp) {
    const engine::Shared<ChatActorInfo> first = Partner(2002, "Ann");
    WillHear("hello");
    ASSERT_TRUE(service->StartRecord());
    support::RunFor(3.2);
    // 3.2 seconds count as 4. A second call finds nothing being recorded and gives -1.
    EXPECT_EQ(service->EndRecord(), 4);
    EXPECT_EQ(service->EndRecord(), -1);
    ChatInterface::StartVoiceHand(4, false, 4, first);
    // The partner chosen next, and the record refilled for somebody else, change nothing.
    service->SetCurrentPrivateChatTarget(Partner(3003, "Bo"));
    first->actorID = 9;
    server::Request sent = NextRequest();
    // The private message: system 9, message 3, then the partner's id and name, the voice flag and
    // the tagged text. The id is still 2002, not the 9 written into the record afterwards.
    EXPECT_EQ(sent.system, 9);
    EXPECT_EQ(sent.message, 3);
    EXPECT_EQ(sent.fields.Get<std::uint32_t>(), 2002U);
    EXPECT_EQ(sent.fields.Text(), "Ann");
    EXPECT_EQ(sent.fields.Get<std::uint8_t>(), 1);
    EXPECT_EQ(sent.fields.Text(), "<v_o_i_c_e len=4 id=voice1 />hello");
}

// The open id is expected to be 14 digits of time followed by a number from 1 to 999 without
// leading zeros.
TEST_F(Voice, TheServiceIsSetUpForTranslationWithATimeStampWhenTheDeviceHasNoId) {
    EXPECT_EQ(voice->CurrentMode(), engine::VoiceMessages::Mode::Translation);
    EXPECT_TRUE(engine::Regex("^[0-9]{14}[1-9][0-9]{0,2}$").Matches(voice->OpenId())) << voice->OpenId();
    // The service delivers its completions when it is polled, so the component has to do that from
    // its frames.
    EXPECT_GT(voice->Polls(), 0);
    // A pause of the application is passed on to the service with the next frame, and so is its
    // end.
    engine::Application::SetPaused(true);
    support::RunFrames(1, 0);
    EXPECT_TRUE(voice->IsPaused());
    engine::Application::SetPaused(false);
    support::RunFrames(1, 0);
    EXPECT_FALSE(voice->IsPaused());
}

// The same call sends both kinds: type 2 hands over the recording with its length, and type 1
// sends the text. The voice message is given an empty text because the words arrive from
// recognition.
TEST_F(Voice, TheChatWindowSendsVoiceToItsPrivatePartnerAndTextAsPlainMessages) {
    const engine::Handle<ChatMessageHandler> window =
        engine::Node::Create("ChatWindow")->AddComponent<ChatMessageHandler>();
    window->SetCurrentChannel(4);
    service->SetCurrentPrivateChatTarget(Partner(2002, "Ann"));
    service->SetPrivateChatActorIdAndName(2002, "Ann");
    WillHear("by hand");
    ASSERT_TRUE(service->StartRecord());
    support::RunFor(2);
    const int len = service->EndRecord();
    EXPECT_TRUE(window->Req_SendAnyMessage("", 2, len));
    server::Request voiced = NextRequest();
    EXPECT_EQ(voiced.fields.Get<std::uint32_t>(), 2002U);
    voiced.fields.Text();
    // The flag is 1 for the recording here and 0 for the typed text below.
    EXPECT_EQ(voiced.fields.Get<std::uint8_t>(), 1);
    EXPECT_EQ(voiced.fields.Text(), "<v_o_i_c_e len=2 id=voice1 />by hand");

    EXPECT_TRUE(window->Req_SendAnyMessage("typed", 1, 0));
    server::Request typed = NextRequest();
    EXPECT_EQ(typed.fields.Get<std::uint32_t>(), 2002U);
    typed.fields.Text();
    EXPECT_EQ(typed.fields.Get<std::uint8_t>(), 0);
    EXPECT_EQ(typed.fields.Text(), "typed");
}

// Three releases: one after long enough, one too early and one with no recording running. Just the
// first leads to a message.
TEST_F(Voice, HoldingTheSpeakerSendsWhatWasSaidAndAReleaseWithNothingRecordedSendsNothing) {
    const engine::Handle<ChatMessageHandler> sender =
        engine::Node::Create("ChatHandler")->AddComponent<ChatMessageHandler>();
    sender->SetCurrentChannel(4);
    service->SetCurrentPrivateChatTarget(Partner(2002, "Ann"));
    service->SetPrivateChatActorIdAndName(2002, "Ann");
    const engine::Handle<ChatWindow> window =
        engine::Node::Create("UIChatWindow")->AddComponent<ChatWindow>();
    // The window sends through this handler, which has to be set before the speaker is released.
    window->ChatHandler = sender;
    WillHear("held");
    window->OnSpeakerPressDown();
    EXPECT_TRUE(window->Recording());
    // Seconds are counted up: 1.4 s is long enough.
    support::RunFor(1.4);
    window->OnSpeakerPressUp();
    EXPECT_FALSE(window->Recording());
    server::Request sent = NextRequest();
    EXPECT_EQ(sent.message, 3);
    EXPECT_EQ(sent.fields.Get<std::uint32_t>(), 2002U);
    sent.fields.Text();
    EXPECT_EQ(sent.fields.Get<std::uint8_t>(), 1);
    EXPECT_EQ(sent.fields.Text(), "<v_o_i_c_e len=2 id=voice1 />held");

    // Half a second counts as one, which is too short to send.
    WillHear("short", 2);
    // The store has a text for this second recording, so silence at the peer comes from the length
    // check and not from an empty recognition.
    window->OnSpeakerPressDown();
    support::RunFor(0.5);
    window->OnSpeakerPressUp();
    EXPECT_TRUE(NothingSent());

    window->OnSpeakerPressUp();
    EXPECT_TRUE(NothingSent());
}

// The window itself ends a recording that is held too long, so the test does not release the
// speaker.
TEST_F(Voice, ARecordingHeldPastTwentySecondsIsSentAsIfReleasedAndTheScriptsHideTheIcon) {
    const engine::Handle<ChatMessageHandler> sender =
        engine::Node::Create("ChatHandler")->AddComponent<ChatMessageHandler>();
    sender->SetCurrentChannel(4);
    service->SetCurrentPrivateChatTarget(Partner(2002, "Ann"));
    service->SetPrivateChatActorIdAndName(2002, "Ann");
    const engine::Handle<engine::Node> root = engine::Node::Create("UIChatWindow");
    // A script window that writes down each call to show or hide the icon. Joined, the calls read
    // true after the press and true false after the end.
    RunLua(
        "icons = {} win = {ControlVoiceIcon = function(self, shown) icons[#icons + 1] = tostring(shown) "
        "end}");
    // The script object sits on the same node as the chat window, which is how the window reaches
    // it.
    root->AddComponent<CSGUI::CSGUIWindowLua>()->SetScriptObject(
        Lua::LuaStringMethodTable(Eval<engine::lua::Table>("win")));
    const engine::Handle<ChatWindow> window = root->AddComponent<ChatWindow>();
    window->ChatHandler = sender;
    WillHear("long");
    window->OnSpeakerPressDown();
    EXPECT_EQ(Eval<std::string>("table.concat(icons, ' ')"), "true");
    // 19.5 seconds are still within the limit, and one more second goes past it.
    support::RunFor(19.5);
    EXPECT_TRUE(window->Recording());
    support::RunFor(1);
    EXPECT_FALSE(window->Recording()) << "twenty seconds at most";
    EXPECT_EQ(Eval<std::string>("table.concat(icons, ' ')"), "true false");
    server::Request sent = NextRequest();
    EXPECT_EQ(sent.message, 3);
    EXPECT_EQ(sent.fields.Get<std::uint32_t>(), 2002U);
    sent.fields.Text();
    EXPECT_EQ(sent.fields.Get<std::uint8_t>(), 1);
    EXPECT_EQ(sent.fields.Text(), "<v_o_i_c_e len=21 id=voice1 />long") << "just past 20 s, rounded up";
}

// The first recording is heard as two zero characters, which counts as nothing. The second must
// still start and be sent, so an empty result has to release the recorder as well.
TEST_F(Voice, APublicRecordingIsSentOnItsChannelAndNothingHeardSendsNothing) {
    WillHear(std::string("\0\0", 2), 1);
    WillHear("hi all", 2);
    for (int id = 1; id <= 2; ++id) {
        ASSERT_TRUE(service->StartRecord());
        support::RunFor(2.5);
        ASSERT_EQ(service->EndRecord(), 3);
        ChatInterface::StartVoiceHand(3, true, 1, nullptr);
        // Checked in the first round; the message of the second is taken by NextRequest after the
        // loop.
        if (id == 1) {
            EXPECT_TRUE(NothingSent());
        }
    }
    server::Request sent = NextRequest();
    EXPECT_EQ(sent.message, 1);
    // The public message holds the channel and one more byte, then the voice flag, here 1, and the
    // text.
    EXPECT_EQ(sent.fields.Get<std::uint8_t>(), 1);
    EXPECT_EQ(sent.fields.Get<std::uint8_t>(), 0);
    EXPECT_EQ(sent.fields.Get<std::uint8_t>(), 1);
    EXPECT_EQ(sent.fields.Text(), "<v_o_i_c_e len=3 id=voice2 />hi all");
}

// Uses the component's static calls directly, which report the reason of a refusal in msg.
TEST_F(Voice, ANewRecordingWaitsForThePreviousOneUntilItIsSentOrFails) {
    std::string msg;
    ASSERT_TRUE(GVoiceCompoment::StartRecord(msg));
    ASSERT_TRUE(GVoiceCompoment::StopRecord(msg));
    // The upload will fail, but the failure is delivered on a later frame. Until then the recorder
    // counts as busy and refuses to start.
    voice->FailCompletion("RecordUploaded", 99);
    GVoiceCompoment::StartHand(2, true, 1, nullptr);
    EXPECT_FALSE(GVoiceCompoment::StartRecord(msg));
    EXPECT_EQ(msg, "上一个语音还在处理中，请稍后再试");
    support::RunFrames(2, 0);
    // After two frames the failure has arrived and released the recorder. A successful start also
    // clears the old message.
    EXPECT_TRUE(GVoiceCompoment::StartRecord(msg));
    EXPECT_EQ(msg, "");

    // An error from the service when stopping is reported with its own message.
    voice->FailCall("StopRecording", 3);
    EXPECT_FALSE(GVoiceCompoment::StopRecord(msg));
    EXPECT_EQ(msg, "语音录制失败");
}

// The game is left before a frame could deliver the result, so the message must be dropped and not
// sent later. Starting again after the return shows that the pending recording was given up too.
TEST_F(Voice, AMessageRecognisedAfterLeavingTheGameIsDroppedAndRecordingWorksOnReturn) {
    WillHear("gone");
    std::string msg;
    ASSERT_TRUE(GVoiceCompoment::StartRecord(msg));
    ASSERT_TRUE(GVoiceCompoment::StopRecord(msg));
    GVoiceCompoment::StartHand(2, true, 1, nullptr);
    service->LeaveGameState();
    EXPECT_TRUE(NothingSent());
    service->EnterGameState();
    EXPECT_TRUE(GVoiceCompoment::StartRecord(msg)) << msg;
}

// Covers two refusals, each with its own message: the service is there but the key is denied, and
// the device has no voice service set up.
TEST_F(Voice, RecordingRefusesWithoutSetUpOrMessageKey) {
    std::string msg;
    auto& device = support::FakeDevice::Install(engine::Platform::Android);
    // Clears the chat state left by the fixture's component before a new one is created. The
    // pointer voice belongs to the replaced device, so it is not used in this test.
    ResetChatContext();
    auto refusing = std::make_unique<LocalVoiceMessages>(LocalVoiceMessages::Options{});
    refusing->FailCompletion("MessageKeyApplied", 8);
    device.voice_messages = std::move(refusing);
    engine::Node::Create("voice again")->AddComponent<GVoiceCompoment>();
    support::RunFrames(2, 0);
    EXPECT_FALSE(GVoiceCompoment::StartRecord(msg));
    EXPECT_EQ(msg, "语音功能Apply Key申请失败");

    // The Linux device is given no voice service here, so set-up itself fails and no frame is
    // needed to learn that.
    support::FakeDevice::Install(engine::Platform::Linux);
    ResetChatContext();
    engine::Node::Create("voice on a desktop")->AddComponent<GVoiceCompoment>();
    EXPECT_FALSE(GVoiceCompoment::StartRecord(msg));
    EXPECT_EQ(msg, "语音功能初始化失败");
}

// Playing counts as begun from the click on, before the file has arrived. A click on the same id
// while it plays stops it.
TEST_F(Voice, PlayingDownloadsOnceAndASecondClickStops) {
    const std::string id = Stored("voice7");
    service->PlayVoice(id);
    EXPECT_TRUE(GVoiceCompoment::IsPlaying());
    // The frame completes the download, and the file is then played from the download folder.
    support::RunFrames(1, 0);
    EXPECT_EQ(voice->Playing(), service->voiceDownloadFilePaths + "/voice7");
    EXPECT_TRUE(engine::FileExists(service->voiceDownloadFilePaths + "/voice7"));
    service->PlayVoice(id);
    EXPECT_FALSE(GVoiceCompoment::IsPlaying());
    EXPECT_EQ(voice->Playing(), "");
    // Now it is on disk: it plays at once.
    service->PlayVoice(id);
    EXPECT_EQ(voice->Playing(), service->voiceDownloadFilePaths + "/voice7");
    // The end of playing is reported to the component with the next frame.
    voice->FinishPlaying();
    support::RunFrames(1, 0);
    EXPECT_FALSE(GVoiceCompoment::IsPlaying());

    // Leaving the game clears the download folder's path, so it is not kept for the next player.
    service->LeaveGameState();
    EXPECT_TRUE(service->voiceDownloadFilePaths.empty());
}

// Ids that would lead out of the download folder are turned down at the call: nothing counts as
// playing, and two frames later nothing has been fetched either.
TEST_F(Voice, AFileIdThatCouldNameAnotherFileIsNotPlayed) {
    m_folder.Write("store/secret", "x");
    for (const std::string id : {"/x", "..", ".", "", "../secret"}) {
        service->PlayVoice(id);
        EXPECT_FALSE(GVoiceCompoment::IsPlaying()) << id;
    }
    support::RunFrames(2, 0);
    EXPECT_EQ(voice->Playing(), "");
    EXPECT_FALSE(engine::FileExists(m_folder / "x"));
}

// The first entry of the queue is not in the store. Its failed download has to clear the playing
// state, or the next entry would wait for ever.
TEST_F(Voice, AFailedDownloadOrStartLeavesNothingPlayingAndTheQueueMovesOn) {
    Stored("good");
    ChatInterface::InitAutoPlaySetting({4, 1}, {1, 1}, false);
    Chat().VoiceAutoPlayPool.At(1) = {"missing", "good"};
    // Each stretch of 1.1 seconds gives automatic play time for one attempt: first missing, then
    // good.
    support::RunFor(1.1);
    EXPECT_FALSE(GVoiceCompoment::IsPlaying());
    support::RunFor(1.1);
    EXPECT_TRUE(GVoiceCompoment::IsPlaying());
    EXPECT_EQ(voice->Playing(), service->voiceDownloadFilePaths + "/good");
    GVoiceCompoment::StopPlay();

    // Here the file is on disk but the service refuses to play it, and again nothing may be left
    // marked as playing.
    voice->FailCall("PlayRecordedFile", 5);
    GVoiceCompoment::StartPlay(service->voiceDownloadFilePaths + "/good");
    EXPECT_FALSE(GVoiceCompoment::IsPlaying());
}

// Goes through the three ways playing can end: the voice finishes, a second click stops it, and
// the start fails. The music has to be back at full volume after each.
TEST_F(Voice, MusicIsLoweredWhileAVoicePlaysAndRestoredHoweverPlayingEnds) {
    const engine::Handle<engine::Node> music_node = engine::Node::Create("BgMusic");
    engine::Node::Create("sounds")->AddComponent<GameEffects::SoundManager>();
    // Looks the source up on each call, as it is not the test but the sound manager that puts it
    // on the node.
    const auto music = [&] { return music_node->GetComponent<engine::AudioSource>()->Volume(); };
    const std::string id = Stored("v1");
    service->PlayVoice(id);
    support::RunFrames(1, 0);
    ASSERT_NE(voice->Playing(), "");
    EXPECT_FLOAT_EQ(music(), 0.2f);
    voice->FinishPlaying();
    support::RunFrames(1, 0);
    EXPECT_FLOAT_EQ(music(), 1);

    // The file is on disk since the first round, so the music is lowered at once, without a frame.
    service->PlayVoice(id);
    EXPECT_FLOAT_EQ(music(), 0.2f);
    service->PlayVoice(id);
    EXPECT_FLOAT_EQ(music(), 1);

    voice->FailCall("PlayRecordedFile", 5);
    service->PlayVoice(id);
    EXPECT_FALSE(GVoiceCompoment::IsPlaying());
    EXPECT_FLOAT_EQ(music(), 1);
}

// The voice source is the other way to play a voice, so both must not sound together when a new
// message starts.
TEST_F(Voice, ANewVoiceMessageOrAutomaticPlaySetUpSilencesTheVoiceSourceButAStoppingClickDoesNot) {
    engine::Node::Create("sounds")->AddComponent<GameEffects::SoundManager>();
    const engine::Handle<engine::AudioSource> source =
        engine::Node::Create("VoiceSound")->AddComponent<engine::AudioSource>();
    // Five seconds of sound, so the source cannot end by itself during the test and a stop must
    // come from the calls.
    source->SetClip(engine::MakeShared<engine::AudioClip>(
        std::vector<std::int16_t>(std::size_t{22050} * 5, 100), 1, 22050));
    const std::string id = Stored("v1");
    source->Play();
    ASSERT_TRUE(source->IsPlaying());
    service->PlayVoice(id);
    EXPECT_FALSE(source->IsPlaying()) << "starting a voice message";

    source->Play();
    // No frame has run since the first click, so this one takes back a message that was still on
    // its way.
    service->PlayVoice(id);
    EXPECT_FALSE(GVoiceCompoment::IsPlaying());
    EXPECT_TRUE(source->IsPlaying()) << "a click that only stops the message";

    ChatInterface::InitAutoPlaySetting({1}, {1}, false);
    EXPECT_FALSE(source->IsPlaying()) << "setting up automatic play";
}

// Channel 4, the private one, is emptied before channel 1, and in both the front of the queue goes
// first.
TEST_F(Voice, AutomaticPlayTakesPrivateFirstAndOldestFirst) {
    for (const char* id : {"w1", "w2", "p1", "p2"}) {
        Stored(id);
    }
    ChatInterface::InitAutoPlaySetting({1, 4, 9}, {1, 1, 1}, false);
    Chat().VoiceAutoPlayPool.At(1) = {"w1", "w2"};
    Chat().VoiceAutoPlayPool.At(4) = {"p1", "p2"};
    Chat().VoiceAutoPlayPool.At(9) = {"never"};
    std::vector<std::string> played;
    for (int i = 0; i < 5; ++i) {
        const bool any = service->AutoPlayOne();
        support::RunFrames(1, 0);
        played.push_back(any ? engine::Path(voice->Playing()).filename().string() : "-");
        // Stops the voice so that the next round can start another. The fifth round gives a dash:
        // channel 9 is switched on and has an entry, but automatic play does not take from it.
        GVoiceCompoment::StopPlay();
    }
    EXPECT_EQ(played, (std::vector<std::string>{"p1", "p2", "w1", "w2", "-"}));

    // Switching a channel off also throws away what was waiting in its queue.
    Chat().VoiceAutoPlayPool.At(1) = {"w1"};
    ChatInterface::ChangeAutoPlaySetting(1, 0);
    EXPECT_TRUE(Chat().VoiceAutoPlayPool.At(1).empty());
}

// Makes the calls from Lua and checks the result on the C++ side, and the other way round.
// Recording is started in the first script and ended further down, so the time between them counts
// towards its length.
TEST_F(Voice, ScriptsReachTheVoiceCalls) {
    WillHear("lua");
    RunLua(R"(
        ChatInterface.InitAutoPlaySetting({1, 4}, {1, 0}, true)
        ChatInterface.ChangeAutoPlaySetting(4, 1)
        ChatInterface.ChangeOnlyWifi(false)
        ChatInterface.SetPonticello(2, 1.5, -3)
        started = ChatInterface.StartRecord()
        recording = ChatInterface.Recording
    )");
    EXPECT_TRUE(Chat().AutoPlaySetting.At(4));
    EXPECT_FALSE(Chat().IsOnlyPalyInWifi);
    EXPECT_EQ(Chat().CurrentPonticello.Index, 2);
    EXPECT_EQ(Chat().CurrentPonticello.Tmpo, 1.5f);
    EXPECT_EQ(Chat().CurrentPonticello.Pitch, -3.0f);
    EXPECT_TRUE(Eval<bool>("started and recording"));
    EXPECT_EQ(Eval<int>("ChatInterface.CurrentPonticello.Index"), 2);
    EXPECT_EQ(Eval<float>("ChatInterface.CurrentPonticello.Pitch"), -3.0f);
    // The table's keys become channels and its lists become queues. Lua counts from 1, so entry 2
    // of the list is b.
    RunLua("ChatInterface.VoiceAutoPlayPool = {[1] = {'a', 'b'}, [4] = {}}");
    EXPECT_EQ(Chat().VoiceAutoPlayPool.At(1), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Chat().VoiceAutoPlayPool.At(4).empty());
    EXPECT_EQ(Eval<std::string>("ChatInterface.VoiceAutoPlayPool[1][2]"), "b");
    // The queues are emptied before time runs, so automatic play has nothing to take while the
    // recording goes on.
    RunLua("ChatInterface.VoiceAutoPlayPool = {}");
    support::RunFor(1.5);
    // The 1.5 seconds round up to 2.
    EXPECT_EQ(Eval<int>("ChatInterface.EndRecord()"), 2);
    RunLua("ChatInterface.StartVoiceHand(2, true, 1, nil)");
    server::Request sent = NextRequest();
    EXPECT_EQ(sent.message, 1);
    Stored("s1");
    RunLua("ChatInterface.PlayVoice('s1', 0)");
    EXPECT_TRUE(GVoiceCompoment::IsPlaying());
}

}  // namespace
}  // namespace GameLogic::testing_chat
