/*
 * Drives the speech component on a fake Android device from a queued recording to a sent chat
 * message, then covers the voice presets, the playing of a fetched voice file and the microphone
 * recorder. A recording enters through UnderStand, and a startTran call on the glue shows that its
 * turn has come. The test then plays the recogniser through the listener proxy, the local HTTP
 * server takes the upload and answers with a file id, and the chat peer receives the tagged text.
 * Recorder tests stand apart: they swap in a microphone whose samples the test writes.
 */
#include "chat/voice/voice_manager.h"
#include "chat/voice/xunfei_component.h"
#include "chat_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/microphone.h"
#include "engine/audio/wav.h"
#include "engine/base/text/regex.h"
#include "engine/device/host.h"
#include "sound/sound_manager.h"
#include "support/engine/fake_device.h"
#include "support/engine/frames.h"
#include "support/engine/http_server.h"
#include "support/engine/log_capture.h"
#include "support/engine/temp_folder.h"

namespace GameLogic::testing_chat {
namespace {

// The name under which the fake device finds the listener proxy that the test calls back into.
constexpr const char* kRecognizer = "com.iflytek.cloud.RecognizerListener";

// Mono samples at 22050 Hz, all of the same value, so equal counts give equal bytes and different
// counts can be told apart by size. The tests rely on both when they compare an upload with a
// fresh Recording of the same count.
engine::Bytes Recording(std::size_t samples) {
    return engine::EncodeWav(std::vector<std::int16_t>(samples, 300), 1, 22050);
}

/// The chat on an Android device whose speech glue answers as the test says, and a voice server.
class Speech : public ChatFixture {
protected:
    // The device is installed with m_folder, which is why m_folder is declared before it: members
    // are initialised in the order of their declaration. The glue's answers are registered before
    // the component is created, so they are in place for its first call.
    Speech() : device(support::FakeDevice::Install(engine::Platform::Android, m_folder)) {
        SetAppConfig("voice_upload_url:" + server.Url("/voice") + "\nshowXunFeiLog:false");
        // Hands its argument straight back, so the text given to Answer reaches the component
        // unparsed.
        device.OnCall("j1.JsonParser", "parseIatResult",
                      [](const engine::Values& args) { return args.at(0); });
        // Captures the fixture and not the text, so the value of heard is read when the component
        // asks for it.
        device.OnCall("result", "getResultString",
                      [this](const engine::Values&) { return engine::Value(heard); });
        // The body of the server's answer becomes the file id in the sent tag, here id=f1.
        server.Serve("/voice", "f1");
        speech = engine::Node::Create("speech")->AddComponent<XunFeiCompoment>();
        support::RunFrames(1, 0);
        Connect();
    }

    void Recognizer(const std::string& method, engine::Values args = {}) {
        device.Proxy(kRecognizer)->Call(method, args);
    }
    /// The recogniser hears the text, in one part.
    void Answer(std::string text) {
        // Must be set before onResult is called, since the result object has no text of its own
        // and getResultString reads this member. The true passed below marks the part as the last
        // one.
        heard = std::move(text);
        Recognizer("onResult", {device.MakeObject("result"), true});
    }
    // Counts the recordings handed to the recogniser since the device was installed. The count
    // does not go back, so tests wait for it to reach 2 or 3 to know that the queue has moved on.
    std::size_t Translations() const {
        return device.CallsOf(XunFeiCompoment::kGlueClass, "startTran").size();
    }
    // Waits for the next chat message at the peer, checks that it is flagged as voice and returns
    // its text. The fields have to be read in the order they were written, so the ones in front of
    // the flag are taken out and dropped.
    std::string NextText() {
        EXPECT_TRUE(support::RunUntil([&] { return m_peer->HasInput(std::chrono::milliseconds(0)); }, 0));
        server::Request sent = m_peer->Receive();
        // Message 1 is the public one, with two single bytes before the voice flag. The private
        // one has the partner's id and name there instead.
        if (sent.message == 1) {
            sent.fields.Get<std::uint8_t>();
            sent.fields.Get<std::uint8_t>();
        } else {
            sent.fields.Get<std::uint32_t>();
            sent.fields.Text();
        }
        EXPECT_EQ(sent.fields.Get<std::uint8_t>(), 1);
        return sent.fields.Text();
    }

    // Declared ahead of the device, whose installation already uses it.
    support::TempFolder m_folder;
    support::FakeDevice& device;
    support::HttpServer server;
    engine::Handle<XunFeiCompoment> speech;
    std::string heard;
};

// The arguments of UnderStand are the recording, the channel, whether it is public, the partner
// and the length in seconds. The two recordings differ in all of these, so a mix-up would show in
// the upload or in the text.
TEST_F(Speech, RecordingsAreRecognisedOneAtATimeUploadedAndSent) {
    speech->UnderStand(Recording(100), 1, true, nullptr, 3);
    const engine::Shared<ChatActorInfo> partner = ChatInterface::AllocChatActorInfo(2002);
    partner->actorName = "Ann";
    speech->UnderStand(Recording(200), 4, false, partner, 5);
    // Just over a second is enough for the first recording to be handed over.
    support::RunFor(1.05);
    ASSERT_EQ(Translations(), 1U);
    const std::string bytes =
        device.CallsOf(XunFeiCompoment::kGlueClass, "startTran")[0].at(0).As<std::string>();
    // Compares sizes, which is enough to tell the first recording from the second, twice as many
    // samples long. The content is checked on the upload below.
    EXPECT_EQ(bytes.size(), Recording(100).size());
    // No answer has come yet, so the second recording must still wait after two more seconds.
    support::RunFor(2);
    EXPECT_EQ(Translations(), 1U);
    Recognizer("onEndOfSpeech");
    Answer("hello");
    EXPECT_EQ(NextText(), "<v_o_i_c_e len=3 id=f1 />hello");
    const support::HttpServer::Request upload = server.Requests().at(0);
    EXPECT_EQ(upload.parts.at("voice").content, engine::AsText(Recording(100)));
    EXPECT_EQ(upload.parts.at("actorId").content, std::to_string(kPlayerId));

    ASSERT_TRUE(support::RunUntil([&] { return Translations() == 2; }));
    // The partner record changes while its recording is being recognised. NextText drops the id it
    // reads, so what is compared here is the text and the length of 5.
    partner->actorID = 1;
    Recognizer("onEndOfSpeech");
    Answer("to you");
    EXPECT_EQ(NextText(), "<v_o_i_c_e len=5 id=f1 />to you");
}

// Three equal recordings are queued: the first is lost to the time-out, the second to an error,
// and the third shows that the queue is free again.
TEST_F(Speech, ATimeOutOrAnErrorDropsTheRecordingAndALateAnswerIsIgnored) {
    speech->UnderStand(Recording(100), 1, true, nullptr, 3);
    speech->UnderStand(Recording(100), 1, true, nullptr, 3);
    speech->UnderStand(Recording(100), 1, true, nullptr, 3);
    support::RunFor(1.05);
    Recognizer("onEndOfSpeech");
    // The wait for a result after the end of speech has run out by now, so the answer that follows
    // belongs to nothing. The half second after it gives a wrong upload time to appear.
    support::RunFor(3.1);
    Answer("too late");
    support::RunFor(0.5);
    EXPECT_EQ(server.Requests().size(), 0U);

    // The second recording starts without help from the test, which shows that the time-out
    // released the first.
    ASSERT_TRUE(support::RunUntil([&] { return Translations() == 2; }));
    // No end of speech at all: the error alone must free the queue.
    Recognizer("onError", {10118});
    ASSERT_TRUE(support::RunUntil([&] { return Translations() == 3; }));
    EXPECT_EQ(server.Requests().size(), 0U);
}

// The fault applies to one upload. The lengths 3 and 4 tell the recordings apart, and since the
// first message to arrive has len=4, nothing was sent for the refused one.
TEST_F(Speech, ARefusedUploadSendsNothingAndFreesTheQueue) {
    server.SetFault("/voice", support::HttpServer::Fault::Refuse, 1);
    speech->UnderStand(Recording(100), 1, true, nullptr, 3);
    speech->UnderStand(Recording(100), 1, true, nullptr, 4);
    support::RunFor(1.05);
    Recognizer("onEndOfSpeech");
    Answer("lost");
    ASSERT_TRUE(support::RunUntil([&] { return Translations() == 2; }));
    Recognizer("onEndOfSpeech");
    Answer("kept");
    EXPECT_EQ(NextText(), "<v_o_i_c_e len=4 id=f1 />kept");
}

TEST_F(Speech, APresetChangesTheRecordingBeforeUploadAndAFailedChangeUploadsItAsRecorded) {
    // A 50-sample recording with twelve foreign bytes put in at offset 36, where the format chunk
    // of a plain PCM header ends (12 + 24). The upload is expected to equal Recording(50), so
    // these bytes must be gone by then.
    const engine::Bytes changed = [] {
        engine::Bytes bytes = Recording(50);
        bytes.insert(bytes.begin() + 36, 12, std::uint8_t{0xAB});
        return bytes;
    }();
    int code = 0;
    // Stands in for the sound library: it writes the changed recording to the path in the second
    // argument and returns code. As code is captured by reference, the loop below chooses between
    // success, 0, and failure, 1.
    device.OnCall(PonticelloHelper::kSoundTouchClass, "processFile", [&](const engine::Values& args) {
        engine::ReplaceFile(args.at(1).As<std::string>(), changed);
        return engine::Value(code);
    });
    ChatInterface::SetPonticello(2, 1.2f, 4);
    // Private: the world channel's cool-down would hold the second back.
    const engine::Shared<ChatActorInfo> partner = ChatInterface::AllocChatActorInfo(2002);
    partner->actorName = "Ann";
    for (const int result : {0, 1}) {
        code = result;
        // A new file id per round, so the sent text shows which upload it belongs to.
        server.Serve("/voice", "id" + std::to_string(result));
        speech->UnderStand(Recording(100), 4, false, partner, 3);
        ASSERT_TRUE(
            support::RunUntil([&] { return Translations() == static_cast<std::size_t>(result + 1); }));
        Recognizer("onEndOfSpeech");
        Answer("x");
        EXPECT_EQ(NextText(), "<v_o_i_c_e len=3 id=id" + std::to_string(result) + " />x");
        // The work files go once the change is read; a failed change leaves them.
        for (const char* name : {"ponticeSource.wav", "ponticeOut.wav"}) {
            EXPECT_EQ(engine::FileExists(engine::Path(device.Folders().persistent_data) / name), result != 0)
                << name;
        }
    }
    const std::vector<support::HttpServer::Request> uploads = server.Requests();
    ASSERT_EQ(uploads.size(), 2U);
    // Both rounds wrote the changed file, yet the second uploads the 100 samples as recorded: the
    // returned code decides, not the presence of an output file.
    EXPECT_EQ(uploads[0].parts.at("voice").content, engine::AsText(Recording(50)));
    EXPECT_EQ(uploads[1].parts.at("voice").content, engine::AsText(Recording(100)));
    EXPECT_EQ(device.CallsOf(PonticelloHelper::kSoundTouchClass, "setTempo").at(0).at(0),
              engine::Value(1.2f));
    EXPECT_EQ(device.CallsOf(PonticelloHelper::kSoundTouchClass, "setPitchSemiTones").at(0).at(0),
              engine::Value(4.0f));
}

// Preset 2 reaches the library, which fails, and preset 1 does not use it. Both must end in the
// same unchanged upload, and the message is sent all the same.
TEST_F(Speech, PresetOneOrALibraryThatFailsUploadsTheRecordingAsRecorded) {
    device.Fail(PonticelloHelper::kSoundTouchClass, "processFile", "no sound-stretch library");
    const engine::Shared<ChatActorInfo> partner = ChatInterface::AllocChatActorInfo(2002);
    partner->actorName = "Ann";
    std::size_t taken = 0;
    for (const int index : {2, 1}) {
        ChatInterface::SetPonticello(index, 1.2f, 4);
        server.Serve("/voice", "id" + std::to_string(index));
        speech->UnderStand(Recording(100), 4, false, partner, 3);
        ++taken;
        ASSERT_TRUE(support::RunUntil([&] { return Translations() == taken; }));
        Recognizer("onEndOfSpeech");
        Answer("x");
        EXPECT_EQ(NextText(), "<v_o_i_c_e len=3 id=id" + std::to_string(index) + " />x");
    }
    for (const support::HttpServer::Request& upload : server.Requests()) {
        EXPECT_EQ(upload.parts.at("voice").content, engine::AsText(Recording(100)));
    }
    // Preset 1 never reaches the library.
    EXPECT_EQ(device.CallsOf(PonticelloHelper::kSoundTouchClass, "setTempo").size(), 1U);
}

// The setting is changed while the component lives and takes effect on the next step. A frame runs
// before the change, so the first step is dealt with under the old value. Toasts are recognised by
// their log line.
TEST_F(Speech, TheStepsShowAsToastsOnlyWhenTheConfigurationAsks) {
    const support::LogCapture log;
    Recognizer("onBeginOfSpeech");
    support::RunFrames(1, 0);
    SetAppConfig("voice_upload_url:" + server.Url("/voice") + "\nshowXunFeiLog:true");
    Recognizer("onEndOfSpeech");
    support::RunFrames(1, 0);
    EXPECT_EQ(log.Count("[voice] onBeginOfSpeech"), 0);
    EXPECT_EQ(log.Count("[voice] onEndOfSpeech"), 1);
}

TEST_F(Speech, AFetchedVoiceFileIsStoredAndPlayedOnlyWhenItCame) {
    // 44100 samples at 22050 Hz make the two seconds expected of the clip.
    server.Serve("/upload/good", std::string(engine::AsText(Recording(std::size_t{22050} * 2))));
    server.Serve("/upload/bad", "not found", 404);
    const support::LogCapture log;
    engine::Node::Create("sounds")->AddComponent<GameEffects::SoundManager>();
    // The source is not passed to the service, which has to find it in the scene itself.
    const engine::Handle<engine::AudioSource> source =
        engine::Node::Create("VoiceSound")->AddComponent<engine::AudioSource>();
    const engine::Path good = m_folder / "good.wav";
    const engine::Path bad = m_folder / "bad.wav";
    // The failing fetch is started first and both run side by side, so a 404 must not hold up or
    // stop the other one.
    service->StartRoutine(service->PlayVoiceCo(server.Url("/upload/bad"), bad.string()));
    service->StartRoutine(service->PlayVoiceCo(server.Url("/upload/good"), good.string()));
    ASSERT_TRUE(support::RunUntil([&] { return engine::FileExists(good); }, 0));
    EXPECT_EQ(engine::ReadFile(good), Recording(std::size_t{22050} * 2));
    ASSERT_TRUE(source->Clip());
    EXPECT_FLOAT_EQ(source->Clip()->Length(), 2);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(source->Loop());
    // A fetch that fails logs one line and leaves no file behind, so the error page is not stored
    // as a voice.
    ASSERT_TRUE(support::RunUntil([&] { return log.Count("did not come") == 1; }, 0));
    EXPECT_FALSE(engine::FileExists(bad));
}

// Needs no chat service: on iOS the bytes come back equal to what went in, whatever the tempo and
// pitch.
TEST(Ponticello, ElsewhereThanAndroidTheRecordingStaysAsItIs) {
    support::FakeDevice::Install(engine::Platform::Ios);
    EXPECT_EQ(PonticelloHelper::Ponticello(Recording(10), 2, 3), Recording(10));
}

/// A microphone whose samples the test gives.
class TestMicrophone final : public engine::Microphone {
public:
    // Notes the room asked for in samples, seconds times rate, and starts from an empty buffer.
    // Both factors are widened before they are multiplied.
    bool Start(int seconds, int rate) override {
        capacity = static_cast<std::size_t>(seconds) * static_cast<std::size_t>(rate);
        samples.clear();
        recording = true;
        return true;
    }
    // The position is the number of samples the test has put in so far.
    int Position() override { return static_cast<int>(samples.size()); }
    // Hands the samples over and leaves the buffer empty, so ending twice does not give the same
    // recording again.
    std::vector<std::int16_t> End() override {
        recording = false;
        return std::exchange(samples, {});
    }
    bool IsRecording() const override { return recording; }

    std::size_t capacity = 0;
    std::vector<std::int16_t> samples;
    bool recording = false;
};

class Recorder : public support::GameFixture {};

TEST_F(Recorder, RecordsWholeSecondsKeepsTheLastRecordingAndStoresItPerPlayer) {
    // Install takes the ownership, so a reference is kept to feed samples in later. It holds as
    // long as this microphone stays installed.
    auto owned = std::make_unique<TestMicrophone>();
    TestMicrophone& microphone = *owned;
    engine::Microphone::Install(std::move(owned));
    VoiceManager recorder;
    // Starts with an error value, so that None afterwards proves that StartRecord has set it.
    VoiceManager::ErrorType error = VoiceManager::ErrorType::没有找到录音设备;
    ASSERT_TRUE(recorder.StartRecord(error));
    EXPECT_EQ(error, VoiceManager::ErrorType::None);
    // Room for 30 seconds: 661500 samples.
    EXPECT_EQ(microphone.capacity, 30U * 22050U);
    microphone.samples.assign(63945, 7);  // 2.9 s
    // Whole seconds are reported, rounded down from 2.9 to 2, while the data keeps all 63945
    // samples.
    EXPECT_EQ(recorder.StopRecord(), 2);
    const std::optional<engine::Bytes> data = recorder.GetData();
    ASSERT_TRUE(data);
    const engine::Shared<engine::AudioClip> clip = engine::AudioClip::FromWav(*data);
    EXPECT_FLOAT_EQ(clip->Length(), 63945.0f / 22050.0f);

    // A recording without samples gives 0 seconds and does not replace the earlier data.
    ASSERT_TRUE(recorder.StartRecord(error));
    EXPECT_EQ(recorder.StopRecord(), 0);
    EXPECT_EQ(recorder.GetData(), data);

    // The file goes into a folder made of the two ids, under a random name in GUID form, and the
    // same three values are needed to read it back.
    const std::optional<std::string> name = recorder.SaveVoiceFile("777", "5");
    ASSERT_TRUE(name);
    EXPECT_TRUE(
        engine::Regex("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.wav$").Matches(*name))
        << *name;
    EXPECT_TRUE(engine::FileExists(DataPath("userData/777/Voice/5") / *name));
    EXPECT_EQ(VoiceManager::ReadVoiceFile(*name, "777", "5"), data);
    EXPECT_TRUE(VoiceManager::ReadVoiceFileToAudioClicp(*name, "777", "5"));
    // A file that is not in the folder gives no value, whereas a name that holds path steps raises
    // an error.
    EXPECT_EQ(VoiceManager::ReadVoiceFile(*name, "777", ""), std::nullopt);
    EXPECT_THROW(VoiceManager::ReadVoiceFile("../../LianXiRen", "777", "5"), engine::IoError);
}

// With no microphone the error is reported through the argument, and stopping, reading and storing
// give 0 or no value instead of raising.
TEST_F(Recorder, WithoutAMicrophoneNothingRecordsAndNothingIsStored) {
    engine::Microphone::Install(nullptr);
    VoiceManager recorder;
    VoiceManager::ErrorType error = VoiceManager::ErrorType::None;
    EXPECT_FALSE(recorder.StartRecord(error));
    EXPECT_EQ(error, VoiceManager::ErrorType::没有找到录音设备);
    EXPECT_EQ(recorder.StopRecord(), 0);
    EXPECT_EQ(recorder.GetData(), std::nullopt);
    EXPECT_EQ(recorder.SaveVoiceFile("777", ""), std::nullopt);
}

}  // namespace
}  // namespace GameLogic::testing_chat
