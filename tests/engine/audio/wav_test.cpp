/*
 * Encodes sixteen-bit samples as WAV bytes, checks header fields at their offsets, then reads the
 * bytes back as a clip and compares channels, rate and length.
 */
#include "engine/audio/wav.h"

#include <cstring>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/base/error.h"

namespace engine {
namespace {

std::uint32_t U32At(const Bytes& bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

TEST(Wav, AnEncodedRecordingReadsBackWithItsRateChannelsAndLength) {
    const std::vector<std::int16_t> stereo = {1, -1, 300, -300, 32767, -32768};
    const Bytes file = EncodeWav(stereo, 2, 8000);
    // Six samples of two bytes make 12 bytes of data behind a 44-byte header.
    ASSERT_EQ(file.size(), 44U + 12U);
    EXPECT_EQ(AsText(ByteView(file).first(4)), "RIFF");
    EXPECT_EQ(U32At(file, 4), file.size() - 8);
    EXPECT_EQ(U32At(file, 40), 12U);
    const Shared<AudioClip> clip = AudioClip::FromWav(file);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Rate(), 8000);
    // Length counts frames, not samples: six samples over two channels are three frames.
    EXPECT_FLOAT_EQ(clip->Length(), 3.0f / 8000);

    const Shared<AudioClip> silence = AudioClip::FromWav(EncodeWav({}, 1, 22050));
    EXPECT_EQ(silence->Length(), 0);
    EXPECT_THROW(EncodeWav(stereo, 0, 8000), FormatError);
}

}  // namespace
}  // namespace engine
