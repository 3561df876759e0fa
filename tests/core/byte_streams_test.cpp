/*
 * Checks the byte layouts of NetBitStream, of the Serialzer and DeSerialzer pair and of
 * XXTEAHelper, and how each acts on damaged input. The tests write values, compare the raw bytes
 * with ones spelled out by hand and read the data back. Failure looks different in each: a stream
 * read past the data logs an error and gives zero or an empty string, the DeSerialzer throws, and
 * decryption gives an empty result.
 */
#include <gmock/gmock.h>

#include "core/io/net_bit_stream.h"
#include "core/io/serializer.h"
#include "core/io/xxtea_helper.h"
#include "engine/base/error.h"
#include "support/engine/log_capture.h"

namespace GameCore {
namespace {

using Common::XXTEAHelper;
using engine::Bytes;
using NetWorkUnit::NetBitStream;
using NetWorkUnit::NetBitStreamWhere;
using testing::ElementsAre;

struct WritableStream : NetBitStream {
    WritableStream() {
        InitBuffer();
        SetWritable(true);
    }

    // The package begins with its header, so the payload starts HEADER_LENGTH bytes in.
    Bytes Payload() const { return {Package().begin() + HEADER_LENGTH, Package().end()}; }
    // Set counts from the start of the payload, not of the package.
    void ToStart() { Seek(NetBitStreamWhere::Set, 0); }
};

TEST(NetBitStream, EncodesLittleEndianWithoutGaps) {
    WritableStream stream;
    stream.WriteSByte(-2);
    stream.WriteShort(-3);
    stream.WriteFloat(1);
    stream.WriteString("");
    stream.WriteString("abc");
    stream.WriteInt64("FFFFFFFFFFFFFF0F");
    // A string is a 16-bit length, its bytes and a closing zero, so the empty one takes three
    // bytes and "abc" six. The hex text is a number, stored lowest byte first: 0F, then seven FF.
    EXPECT_EQ(stream.Payload(), (Bytes{0xFE, 0xFD, 0xFF, 0, 0,    0x80, 0x3F, 0,    0,    0,    3,    0,
                                       'a',  'b',  'c',  0, 0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));

    stream.ToStart();
    EXPECT_EQ(stream.ReadChar(), -2);
    EXPECT_EQ(stream.ReadShort(), -3);
    EXPECT_EQ(stream.ReadFloat(), 1);
    EXPECT_EQ(stream.ReadString(), "");
    EXPECT_EQ(stream.ReadString(), "abc");
    EXPECT_EQ(stream.ReadInt64AsString(), "ffffffffffffff0f");
    // Empty, not hexadecimal, signed, and one more than 64 bits can hold.
    for (const char* bad : {"", "xyz", "-1", "10000000000000000"}) {
        EXPECT_THROW(stream.WriteUInt64(bad), engine::FormatError) << bad;
    }
}

TEST(NetBitStream, RefusesReadsOutsideTheData) {
    const support::LogCapture log;
    WritableStream stream;
    stream.WriteUShort(9);
    stream.WriteByte('a');
    stream.ToStart();

    // Three bytes cannot fill an int, so the position stays at 0. The string read then takes 9 as
    // its length, moves to 2 and finds a single byte left.
    EXPECT_EQ(stream.ReadInt(), 0);
    EXPECT_EQ(stream.ReadString(), "");
    EXPECT_EQ(stream.BytesLeft(), 1);
    // Moving the offset is not checked; the next read is, at 2 - 100 = -98.
    stream.AdvanceReadOffset(-100);
    EXPECT_EQ(stream.ReadByte(), 0);
    EXPECT_THAT(log.Errors(),
                ElementsAre("read excess read=4 where=0 size=3", "read excess read=9 where=2 size=3",
                            "read excess read=1 where=-98 size=3"));
    stream.WriteByte(1);
    EXPECT_FALSE(stream.IsValid());
    // Four bytes that begin three before the end would overrun it by one.
    EXPECT_THROW(stream.WriteIntInHead(0, stream.ByteLength() - 3), engine::IndexError);
}

TEST(NetBitStream, SeeksWithinTheDataAndEndsItAtAWrite) {
    WritableStream stream;
    stream.AdvanceWriteOffset(100);
    stream.Seek(NetBitStreamWhere::End, -2);
    EXPECT_EQ(stream.BytesLeft(), 2);
    // The position stops at the end of the data, and Tell counts the header too: 12 + 100.
    stream.Seek(NetBitStreamWhere::Current, INT_MAX);
    EXPECT_EQ(stream.Tell(), 112);
    stream.Seek(NetBitStreamWhere::Set, 2);
    // The write ends the data behind it, so 2 + 4 bytes remain of the 100.
    stream.WriteInt(1);
    EXPECT_EQ(stream.DataLength(), 6);
}

TEST(NetBitStream, GrowsToThePackageLimitAndNoFurther) {
    const support::LogCapture log;
    WritableStream stream;
    for (int i = 0; i < 8192; ++i) {
        stream.WriteInt(i);
    }
    EXPECT_TRUE(stream.IsValid());
    stream.WriteByte(1);
    EXPECT_FALSE(stream.IsValid());
    // 8192 ints of 4 bytes and the 12 of the header; the refused byte adds nothing.
    EXPECT_EQ(stream.ByteLength(), 32780);
    stream.Seek(NetBitStreamWhere::End, -4);
    EXPECT_EQ(stream.ReadInt(), 8191);

    // A reset clears the failure but also the permission to write, hence the second warning.
    stream.reset();
    EXPECT_TRUE(stream.IsValid());
    stream.WriteByte(1);
    EXPECT_THAT(log.Warnings(),
                ElementsAre("unable to write packet is full", "unable to write packet _mIsWrite is false"));

    WritableStream other;
    other.WriteString(std::string(65536, 'x'));
    EXPECT_FALSE(other.IsValid());
    // A string that does not fit leaves no part of itself behind, not even its length.
    EXPECT_EQ(other.DataLength(), 0);
}

TEST(Serialzer, PadsWithZerosAndCountsStringsInGroupsOfSevenBits) {
    Serialzer small(8);
    small.WriteString("");
    small.WriteString("abc");
    small.WriteBool(true);
    EXPECT_EQ(small.GetBuffer(), (Bytes{0, 3, 'a', 'b', 'c', 1, 0, 0}));

    const DateTime time = ParseDateTime("2024-05-06 07:08:09");
    Serialzer writer(1);
    writer.WriteString(std::string(300, 'x'));
    writer.WriteDateTime(time);
    writer.WriteDouble(0.1);
    // 300 is 0b10'0101100: the low seven bits with the continuation bit give 0xAC, the rest 0x02.
    EXPECT_EQ(writer.GetBuffer()[0], 0xAC);
    EXPECT_EQ(writer.GetBuffer()[1], 0x02);

    DeSerialzer reader;
    reader.SetData(writer.GetBuffer());
    EXPECT_EQ(reader.ReadString().size(), 300);
    EXPECT_EQ(reader.ReadDateTime().time_since_epoch().count(), 1714979289);
    EXPECT_EQ(reader.ReadDouble(), 0.1);
    EXPECT_THROW(reader.ReadByte(), engine::IoError);
}

TEST(DeSerialzer, SurvivesDamagedStrings) {
    DeSerialzer reader;
    // A length beyond the data, a length too large for 32 bits, and a length whose continuation
    // bits never end.
    for (const Bytes& data : {Bytes{4, 'a'}, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, Bytes(16, 0x80)}) {
        reader.SetData(data);
        EXPECT_THROW(reader.ReadString(), engine::IoError);
    }
    reader.SetData({1, 0xFF});
    EXPECT_EQ(reader.ReadString(), "\uFFFD");
    // A date travels as a string, so the text is read first and only its parsing fails.
    reader.SetData({1, 'x'});
    EXPECT_THROW(reader.ReadDateTime(), engine::FormatError);
}

TEST(XXTEA, MatchesPublishedVectors) {
    // Works on the words directly, so no length is added to the result.
    const auto encrypt_zeros = [](const Bytes& key) {
        XXTEAHelper::Words words(2);
        XXTEAHelper::EncryptWords(words, key);
        return XXTEAHelper::ToByteArray(words, false);
    };
    EXPECT_EQ(encrypt_zeros({}), (Bytes{0xAB, 0x04, 0x37, 0x05, 0x80, 0x8C, 0x5D, 0x57}));
    EXPECT_EQ(encrypt_zeros({0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0xFF, 0xFE, 0xFC, 0xF8, 0xF0,
                             0xE0, 0xC0, 0x80}),
              (Bytes{0xD1, 0xE7, 0x8B, 0xE2, 0xC7, 0x46, 0x72, 0x8A}));
}

TEST(XXTEA, CarriesTheLengthAndNeverTrustsIt) {
    for (const std::size_t size : {1, 3, 4, 5, 1000}) {
        const Bytes plain(size, 7);
        const Bytes cipher = XXTEAHelper::Encrypt(plain, "k密");
        // The data is rounded up to whole words, plus one word for the length: 5 bytes give 4 * (2
        // + 1) = 12.
        EXPECT_EQ(cipher.size(), 4 * ((size + 3) / 4 + 1));
        // A text key counts as UTF-16 with the low byte first, two bytes for each of these
        // characters.
        EXPECT_EQ(XXTEAHelper::Decrypt(cipher, Bytes{'k', 0, 0xC6, 0x5B}), plain);
        EXPECT_EQ(XXTEAHelper::Decrypt(cipher, "wrong"), Bytes());
    }
    EXPECT_EQ(XXTEAHelper::Decrypt(Bytes{3}, "k"), Bytes());
    EXPECT_EQ(XXTEAHelper::Decrypt(Bytes(), "k"), Bytes());
}

}  // namespace
}  // namespace GameCore
