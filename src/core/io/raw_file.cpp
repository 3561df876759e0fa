/*
 * Reads and writes data files on top of NetBitStream, with the whole file in memory. Reading takes
 * the bytes from a bundle, a disk file or the caller, and then the table header if there is one.
 * Writing runs from StartWrite through WriteHeader and the values to EndWrite, which puts the
 * result on disk. Unlike the base class, it raises an error for a read past the end or a text that
 * is too long.
 */
#include "core/io/raw_file.h"

#include "core/io/data_loader.h"
#include "core/io/game_path.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/io/files.h"

namespace ConfigData {

// Null means only that the disk file is missing. A header that is cut short raises instead.
std::unique_ptr<RawFile> RawFile::CreateFromFileSystem(std::string_view file_name, bool has_header) {
    auto file = std::make_unique<RawFile>();
    if (DataLoader::s_data_from_bundle) {
        file->ReadFromBytes(DataLoader::ReadData(file_name));
        // Errors name the bundle and the file in it.
        file->m_file_name = DataLoader::DescribeData(file_name);
    } else if (!file->ReadFileOnly(DataLoader::DiskPath(GameCore::GamePath::WritablePath(), file_name))) {
        return nullptr;
    }
    if (has_header) {
        file->ReadHeader();
    }
    return file;
}

// All bytes count as data, which Rewind accepts only when the header area has length 0. The name
// is cleared here, so callers set theirs afterwards.
void RawFile::ReadFromBytes(engine::Bytes bytes) {
    const int length = engine::Narrow<int>(bytes.size());
    SetBuffer(std::move(bytes), length);
    m_file_name.clear();
}

bool RawFile::ReadFileOnly(const std::string& path) {
    if (!engine::FileExists(path)) {
        return false;
    }
    ReadFromBytes(engine::ReadFile(path));
    m_file_name = path;
    return true;
}

void RawFile::ReadData(std::string_view root, std::string_view file_name) {
    ReadFromBytes(DataLoader::ReadData(root, file_name));
    m_file_name =
        DataLoader::s_data_from_bundle ? DataLoader::DescribeData(file_name) : std::string(file_name);
}

void RawFile::ReadFile(engine::Bytes bytes, std::string name) {
    ReadFromBytes(std::move(bytes));
    // Set before the header is read, so that an error in it names the file.
    m_file_name = std::move(name);
    ReadHeader();
}

bool RawFile::ReadFile(const std::string& path) {
    if (!ReadFileOnly(path)) {
        return false;
    }
    ReadHeader();
    return true;
}

// The order is the file format and has to match WriteHeader. With an empty CRC the header takes 22
// bytes, with "ab" 25.
void RawFile::ReadHeader() {
    m_header.Version = ReadInt();
    m_header.Timestamp = ReadInt();
    m_header.DataType = ReadInt();
    m_header.MaxKeys = ReadInt();
    m_header.CRC = ReadString();
    m_header.EntryCount = ReadInt();
}

// Stops a damaged count before a caller makes room for it, taking each entry to need at least one
// byte: 1000 with 40 bytes left raises, 40 passes.
int RawFile::ReadCount() {
    const int count = ReadInt();
    if (count < 0) {
        throw engine::FormatError("negative list count {0} sys={1} where={2}", count, m_file_name, Tell());
    }
    if (count > BytesLeft()) {
        ReportReadExcess(count);
    }
    return count;
}

// An empty text is its count alone, without the zero byte that the base class stores. WriteString
// keeps to the same rule; if only one of them changed, every later value would be read from the
// wrong place.
std::string RawFile::ReadString() {
    const int count = ReadUShort();
    return count == 0 ? std::string() : ReadStringBody(count);
}

// Needed before the first write, as it turns write mode on. The capacity is only a starting size.
void RawFile::StartWrite(int capacity) {
    SetBuffer(engine::Bytes(engine::Narrow<std::size_t>(capacity)), 0);
    SetWritable(true);
}

void RawFile::WriteHeader(const TableHeader& header) {
    WriteInt(header.Version);
    WriteInt(header.Timestamp);
    WriteInt(header.DataType);
    WriteInt(header.MaxKeys);
    WriteString(header.CRC);
    WriteInt(header.EntryCount);
}

void RawFile::WriteString(std::string_view text) {
    if (text.size() > MAX_STRING_LENGTH) {
        throw engine::FormatError("a text of {0} bytes is too long to store; the limit is {1}", text.size(),
                                  MAX_STRING_LENGTH);
    }
    WriteUShort(static_cast<std::uint16_t>(text.size()));
    if (!text.empty()) {
        WriteStringBody(text);
    }
}

void RawFile::EndWrite(const std::string& path) const {
    // Package ends with the data, so spare capacity does not reach the file.
    engine::ReplaceFile(path, Package());
    engine::Log("finish write {0}", path);
}

void RawFile::ReportReadExcess(int count) {
    throw engine::IoError("read excess sys={0} read={1} where={2} size={3}", m_file_name, count, Tell(),
                          DataLength());
}

// Sets no package limit, unlike the base class. With 100 bytes of data and 110 needed, it asks for
// 210.
bool RawFile::EnlargeBuffer(std::int64_t needed_size) {
    GrowBuffer(needed_size + DataLength());
    return true;
}

}  // namespace ConfigData
