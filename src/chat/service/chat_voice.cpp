/*
 * Records speech, sends it as chat text and plays voice messages. StartRecord and EndRecord
 * enclose a recording whose time FrameStep counts; StartVoiceHand hands over to the voice
 * component, and recognised text arrives in GVoiceTranslatorCompleteHandler, which sends it as a
 * public or private message. Playback goes through PlayVoice, which AutoPlayRoutine also reaches
 * with file ids waiting in the chat context, while PlayVoiceCo fetches a file by address and plays
 * it as a clip.
 */
#include <cmath>
#include <string>

#include "chat/records/chat_context.h"
#include "chat/service/chat_interface.h"
#include "chat/service/main_player.h"
#include "chat/voice/gvoice_component.h"
#include "chat/voice/voice_manager.h"
#include "chat/voice/voice_tag.h"
#include "chat/voice/voice_toast.h"
#include "core/persistence/write_user_data_helper.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "engine/io/files.h"
#include "engine/io/web_request.h"
#include "sound/sound_manager.h"

namespace GameLogic {
namespace {

constexpr const char* kNothingHeard = "没有识别到结果";
constexpr const char* kVoiceFolderType = "Voice";
constexpr int kVoiceMessageType = 1;
constexpr float kAutoPlayInterval = 1;
/// The channels that play by themselves, first to last.
constexpr int kAutoPlayOrder[] = {4, 2, 3, 6, 1};

// Concerns the sound manager's voice source, which is controlled apart from playback through
// GVoiceCompoment.
void StopVoiceSound() {
    if (const engine::Handle<GameEffects::SoundManager> sound = GameEffects::SoundManager::Instance()) {
        if (const engine::Handle<engine::AudioSource> voice = sound->GetVoiceSound();
            voice && voice->IsPlaying()) {
            voice->Stop();
        }
    }
}

}  // namespace

void ChatInterface::FrameStep() {
    ChatContext& chat = Chat();
    if (chat.Recording) {
        // Counts down the seconds left, so it has to run once per frame for EndRecord to report
        // the right length.
        chat.RecordSec -= engine::Time::Delta();
    }
}

bool ChatInterface::StartRecord() {
    std::string msg;
    if (!GVoiceCompoment::StartRecord(msg)) {
        VoiceToast(msg);
        return false;
    }
    // Reached only after the component has started, so a failed start leaves the recording state
    // as it was.
    ChatContext& chat = Chat();
    chat.Recording = true;
    chat.RecordSec = chat.MaxRecordSec;
    return true;
}

// Returns the length in whole seconds, or -1 when no recording was running or the component failed
// to stop it.
int ChatInterface::EndRecord() {
    ChatContext& chat = Chat();
    if (!chat.Recording) {
        return -1;
    }
    // Cleared before the stop is tried, so a failed stop still ends the recording state.
    chat.Recording = false;
    std::string msg;
    if (!GVoiceCompoment::StopRecord(msg)) {
        VoiceToast(msg);
        return -1;
    }
    // RecordSec is what is left, so the difference is the time used, rounded up: with a maximum of
    // 30 and 26.6 left, 3.4 becomes 4.
    return static_cast<int>(std::ceil(chat.MaxRecordSec - chat.RecordSec));
}

void ChatInterface::StartVoiceHand(int len, bool isPublic, int channel,
                                   const engine::Shared<ChatActorInfo>& info) {
    GVoiceCompoment::StartHand(len, isPublic, channel, info);
}

void ChatInterface::GVoiceTranslatorCompleteHandler(const std::string& fileId, std::string result, int len,
                                                    bool isPublic, int channel,
                                                    const engine::Shared<ChatActorInfo>& info) {
    // Zero bytes go first, so a result made of nothing else counts as empty.
    std::erase(result, '\0');
    if (result.empty()) {
        VoiceToast(kNothingHeard);
        return;
    }
    const std::string text = MakeVoiceText(len, fileId, result);
    if (isPublic) {
        // Passes the same checks as typed text; the length limit applies to the whole text from
        // MakeVoiceText, not just to the recognised words.
        Req_SendPublicMsg(channel, text, false, kVoiceMessageType);
    } else {
        Req_SendPrivateMsg(text, info, kVoiceMessageType);
    }
}

void ChatInterface::PlayVoice(const std::string& fileIdAsRead, int /*actorId*/) {
    const std::string fileId(TrimVoiceFileId(fileIdAsRead));
    // The id becomes a file name under the voice folder, so it is checked before a path is built
    // from it.
    if (!IsSafeVoiceFileId(fileId)) {
        engine::LogWarning("[chat] a voice message without a usable file id is not played");
        return;
    }
    if (voiceDownloadFilePaths.empty()) {
        voiceDownloadFilePaths =
            GameCore::WriteUserDataHelper(std::to_string(MainPlayerId()), "", kVoiceFolderType).StorePath();
    }
    // A call during playback only stops it; the requested message does not start until PlayVoice
    // is called again.
    if (GVoiceCompoment::IsPlaying()) {
        GVoiceCompoment::StopPlay();
        return;
    }
    const std::string path = voiceDownloadFilePaths + "/" + fileId;
    // A download is given the same path, so once the file is there a later call plays it without
    // the network.
    if (engine::FileExists(path)) {
        GVoiceCompoment::StartPlay(path);
    } else {
        GVoiceCompoment::StartDownload(fileId, path);
    }
    StopVoiceSound();
}

void ChatInterface::InitAutoPlaySetting(const std::vector<int>& channels, const std::vector<int>& settings,
                                        bool isOnlyPlayInWifi) {
    ChatContext& chat = Chat();
    // The pools are emptied along with the settings, so ids still waiting are lost.
    chat.AutoPlaySetting.Clear();
    chat.VoiceAutoPlayPool.Clear();
    for (std::size_t i = 0; i < channels.size(); ++i) {
        chat.AutoPlaySetting.Set(channels[i], engine::At(settings, i) == 1);
        chat.VoiceAutoPlayPool.Set(channels[i], {});
    }
    chat.IsOnlyPalyInWifi = isOnlyPlayInWifi;
    StopVoiceSound();
}

void ChatInterface::ChangeAutoPlaySetting(int channel, int setting) {
    ChatContext& chat = Chat();
    const bool on = setting == 1;
    chat.AutoPlaySetting.Set(channel, on);
    // Ids waiting in a channel that is turned off are discarded, so they do not play when it is
    // turned on again.
    if (!on) {
        if (std::vector<std::string>* waiting = chat.VoiceAutoPlayPool.Find(channel)) {
            waiting->clear();
        }
    }
}

// Plays the oldest waiting id of the first channel in kAutoPlayOrder that has one. With one id in
// channel 6 and one in channel 2, the one in channel 2 plays first.
bool ChatInterface::AutoPlayOne() {
    engine::OrderedMap<int, std::vector<std::string>>& pool = Chat().VoiceAutoPlayPool;
    if (pool.IsEmpty()) {
        return false;
    }
    for (const int channel : kAutoPlayOrder) {
        std::vector<std::string>* waiting = pool.Find(channel);
        if (!waiting || waiting->empty()) {
            continue;
        }
        const std::string file_id = std::move(waiting->front());
        // Removed before it is played, so an id that PlayVoice rejects is not tried again. An
        // empty id is used up too, and the call returns false.
        waiting->erase(waiting->begin());
        if (file_id.empty()) {
            return false;
        }
        PlayVoice(file_id);
        return true;
    }
    return false;
}

engine::Routine ChatInterface::AutoPlayRoutine() {
    while (true) {
        // The test is needed because PlayVoice would stop a message in progress instead of
        // starting the next.
        if (!GVoiceCompoment::IsPlaying()) {
            AutoPlayOne();
        }
        co_await engine::Seconds(kAutoPlayInterval);
    }
}

// Both strings are taken by value: the coroutine is suspended during the download, and references
// to the caller's strings could dangle when it resumes.
engine::Routine ChatInterface::PlayVoiceCo(std::string downUrl, std::string filePath) {
    const engine::Shared<engine::WebRequest> request = engine::WebRequest::Send({.url = std::move(downUrl)});
    co_await request;
    if (!request->Succeeded()) {
        // Without a transport error the reason logged is the HTTP status, such as "status 404".
        engine::LogWarning("[chat] the voice file {0} did not come: {1}", request->Url(),
                           request->TransportError().value_or("status " + std::to_string(request->Status())));
        co_return;
    }
    engine::ReplaceFile(filePath, request->Body());
    VoiceManager::PlayVoice(engine::AudioClip::FromWav(engine::ReadFile(filePath)));
}

// The parameter tmpo comes before ptich; both are floats, so swapped arguments would compile
// unnoticed.
void ChatInterface::SetPonticello(int index, float tmpo, float ptich) {
    Ponticello& preset = Chat().CurrentPonticello;
    preset.Index = index;
    preset.Pitch = ptich;
    preset.Tmpo = tmpo;
}

}  // namespace GameLogic
