#include "chat/voice/voice_manager.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "core/persistence/write_user_data_helper.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/microphone.h"
#include "engine/audio/wav.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/device/device.h"
#include "engine/io/files.h"
#include "sound/sound_manager.h"

namespace GameLogic {
namespace {

constexpr const char* kSourceFile = "ponticeSource.wav";
constexpr const char* kOutputFile = "ponticeOut.wav";
/// The chunk that the library's writer puts after the format chunk.
constexpr std::size_t kFactChunkAt = 36;
constexpr std::size_t kFactChunkSize = 12;

/// 32 lowercase hexadecimal digits in groups of 8, 4, 4, 4 and 12.
std::string NewGuid() {
    static std::random_device source;
    std::uniform_int_distribution<int> digit(0, 15);
    constexpr char kDigits[] = "0123456789abcdef";
    std::string guid;
    for (const int group : {8, 4, 4, 4, 12}) {
        if (!guid.empty()) {
            guid += '-';
        }
        for (int i = 0; i < group; ++i) {
            guid += kDigits[digit(source)];
        }
    }
    return guid;
}

GameCore::WriteUserDataHelper VoiceFolder(const std::string& actorId, const std::string& targetActorId) {
    return GameCore::WriteUserDataHelper(actorId, targetActorId, VoiceManager::_dirType);
}

}  // namespace

bool VoiceManager::StartRecord(ErrorType& errType) {
    _data.reset();
    errType = ErrorType::None;
    engine::Microphone* microphone = engine::Microphone::Default();
    if (!microphone || !microphone->Start(MaxRecordTime, SamplingRate)) {
        errType = ErrorType::没有找到录音设备;
        return false;
    }
    return true;
}

std::int32_t VoiceManager::StopRecord() {
    engine::Microphone* microphone = engine::Microphone::Default();
    if (!microphone || !microphone->IsRecording()) {
        return 0;
    }
    std::vector<std::int16_t> samples = microphone->End();
    if (samples.empty()) {
        return 0;
    }
    const auto count = static_cast<std::int32_t>(samples.size());
    m_samples = samples;
    _clip = engine::MakeShared<engine::AudioClip>(std::move(samples), 1, SamplingRate);
    return count / SamplingRate;
}

std::optional<engine::Bytes> VoiceManager::GetData() {
    if (!_clip) {
        return std::nullopt;
    }
    if (!_data) {
        _data = engine::EncodeWav(m_samples, 1, SamplingRate);
    }
    return _data;
}

std::optional<std::string> VoiceManager::SaveVoiceFile(const std::string& actorId,
                                                       const std::string& targetActorId) {
    const std::optional<engine::Bytes> data = GetData();
    if (!data) {
        return std::nullopt;
    }
    std::string name = NewGuid() + ".wav";
    VoiceFolder(actorId, targetActorId).WriteAllBytes(name, *data);
    return name;
}

std::optional<engine::Bytes> VoiceManager::ReadVoiceFile(const std::string& fileName,
                                                         const std::string& actorId,
                                                         const std::string& targetActorId) {
    GameCore::WriteUserDataHelper folder = VoiceFolder(actorId, targetActorId);
    const std::string path = folder.FilePath(fileName);
    if (!engine::FileExists(path)) {
        return std::nullopt;
    }
    return engine::ReadFile(path);
}

engine::Shared<engine::AudioClip> VoiceManager::ReadVoiceFileToAudioClicp(const std::string& fileName,
                                                                          const std::string& actorId,
                                                                          const std::string& targetActorId) {
    const std::optional<engine::Bytes> bytes = ReadVoiceFile(fileName, actorId, targetActorId);
    return bytes ? engine::AudioClip::FromWav(*bytes) : nullptr;
}

void VoiceManager::PlayVoice(const engine::Shared<engine::AudioClip>& clip) {
    const engine::Handle<GameEffects::SoundManager> sound = GameEffects::SoundManager::Instance();
    if (!sound || !clip) {
        return;
    }
    if (const engine::Handle<engine::AudioSource> voice = sound->GetVoiceSound()) {
        voice->SetLoop(false);
        voice->SetClip(clip);
        voice->Play();
    }
}

std::optional<engine::Bytes> PonticelloHelper::Ponticello(const engine::Bytes& buff, float tempo,
                                                          float pitch) {
    engine::Device& device = engine::Device::Current();
    if (!device.IsAndroid()) {
        return buff;
    }
    const engine::Path folder = device.Folders().persistent_data;
    const std::string source = (folder / kSourceFile).string();
    const std::string output = (folder / kOutputFile).string();
    engine::ReplaceFile(source, buff);
    bool changed_ok = false;
    {
        const engine::Shared<engine::HostObject> stretch = device.CreateHostObject(kSoundTouchClass);
        stretch->Call("setTempo", {tempo});
        stretch->Call("setPitchSemiTones", {pitch});
        const engine::Value code = stretch->Call("processFile", {source, output});
        changed_ok = code.IsNumber() && code.ToDouble() == 0;
    }
    if (!changed_ok) {
        return std::nullopt;
    }
    engine::Bytes changed = engine::ReadFile(output);
    if (changed.size() < kFactChunkAt + kFactChunkSize) {
        throw engine::FormatError("the changed recording is {0} bytes long", changed.size());
    }
    changed.erase(changed.begin() + kFactChunkAt, changed.begin() + kFactChunkAt + kFactChunkSize);
    std::error_code ignored;
    std::filesystem::remove(source, ignored);
    std::filesystem::remove(output, ignored);
    return changed;
}

}  // namespace GameLogic
