#include "engine/device/local_voice_messages.h"

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "support/engine/temp_folder.h"

namespace engine {
namespace {

class LocalVoice : public testing::Test {
protected:
    LocalVoice() {
        folder.Write("microphone.wav", "spoken");
        service.RecordUploaded.Add([this](int code, const std::string&, const std::string& id) {
            heard.push_back("upload " + std::to_string(code) + " " + id);
        });
        service.SpeechToTextDone.Add([this](int code, const std::string& id, const std::string& text) {
            heard.push_back("text " + std::to_string(code) + " " + id + " " + text);
        });
        service.RecordDownloaded.Add([this](int code, const std::string&, const std::string& id) {
            heard.push_back("download " + std::to_string(code) + " " + id);
        });
        service.RecordPlayed.Add(
            [this](int code, const std::string&) { heard.push_back("played " + std::to_string(code)); });
        EXPECT_EQ(service.Init(), 0);
    }

    support::TempFolder folder;
    LocalVoiceMessages service{{.store = folder / "store", .microphone = folder / "microphone.wav"}};
    std::vector<std::string> heard;
};

TEST_F(LocalVoice, CompletionsComeOnlyFromThePollThatFollowsTheirCall) {
    const std::string recording = (folder / "record.data").string();
    ASSERT_EQ(service.StartRecording(recording), 0);
    ASSERT_EQ(service.StopRecording(), 0);
    EXPECT_EQ(ReadTextFile(recording), "spoken");
    folder.Write("store/voice1.txt", "hello");
    ASSERT_EQ(service.UploadRecordedFile(recording, 8000), 0);
    EXPECT_TRUE(heard.empty());
    service.Poll();
    ASSERT_EQ(service.SpeechToText("voice1", VoiceMessages::kChinese, 6000), 0);
    const std::string copy = (folder / "copy").string();
    ASSERT_EQ(service.DownloadRecordedFile("voice1", copy, 60000), 0);
    EXPECT_EQ(heard.size(), 1U);
    service.Poll();
    ASSERT_EQ(service.PlayRecordedFile(copy), 0);
    service.FinishPlaying();
    service.Poll();
    EXPECT_EQ(heard, (std::vector<std::string>{"upload 11 voice1", "text 15 voice1 hello",
                                               "download 13 voice1", "played 21"}));
    EXPECT_EQ(ReadTextFile(copy), "spoken");
}

TEST_F(LocalVoice, FailuresAreScriptedByCallAndByCompletionAndIdsStayInTheStore) {
    service.FailCall("UploadRecordedFile", 4);
    EXPECT_EQ(service.UploadRecordedFile("anything", 8000), 4);
    service.FailCall("UploadRecordedFile", 0);
    folder.Write("outside", "secret");
    service.FailCompletion("RecordPlayed", 30);
    for (const char* id : {"../outside", "missing"}) {
        ASSERT_EQ(service.DownloadRecordedFile(id, (folder / "got").string(), 60000), 0);
    }
    service.Poll();
    EXPECT_EQ(heard, (std::vector<std::string>{"download 1 ../outside", "download 1 missing"}));
    EXPECT_FALSE(FileExists(folder / "got"));
    EXPECT_NE(service.PlayRecordedFile((folder / "nothing").string()), 0);
    ASSERT_EQ(service.PlayRecordedFile((folder / "outside").string()), 0);
    service.FinishPlaying();
    service.Poll();
    EXPECT_EQ(heard.back(), "played 30");
}

}  // namespace
}  // namespace engine
