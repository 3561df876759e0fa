#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "core/io/net_bit_stream.h"

namespace ConfigData {

/// What stands in front of the rows of a table file.
struct TableHeader {
    int Version = 0;
    int Timestamp = 0;
    int DataType = 0;
    /// The columns of a row, its key included.
    int MaxKeys = 0;
    /// The schema tag, which names a layout of columns.
    std::string CRC;
    int EntryCount = 0;
};

/// A binary data file in memory. Unlike a network message it has no header area and no size limit, its empty
/// string is the count alone, and a read past the end raises IoError.
class RawFile : public NetWorkUnit::NetBitStream {
public:
    /// Whether loading a table compares its schema tag.
    static inline bool s_IsCheckKeyCRC = true;

    /// A file of the data bundles or of the writable folder, whichever is the data source. Null when it is
    /// missing from the folder; missing from a bundle, it raises.
    static std::unique_ptr<RawFile> CreateFromFileSystem(std::string_view file_name, bool has_header);

    RawFile() : NetBitStream(0, std::numeric_limits<int>::max()) {}

    // These three read no table header.
    void ReadFromBytes(engine::Bytes bytes);
    /// False when there is no such file.
    bool ReadFileOnly(const std::string& path);
    /// Through the data loader, which raises for a missing file.
    void ReadData(std::string_view root, std::string_view file_name);

    // These three do.
    /// `name` is what errors call the data.
    void ReadFile(engine::Bytes bytes, std::string name = {});
    bool ReadFile(const std::string& path);
    void ReadHeader();

    const TableHeader& Header() const { return m_header; }
    /// Empty unless the data was read from a path or given a name.
    const std::string& FileName() const { return m_file_name; }
    bool EndOfFile() const { return Tell() == DataLength(); }

    /// The count in front of a list. Raises when it is negative or more than the bytes left could hold.
    int ReadCount();
    std::string ReadString() override;

    /// Starts over, empty and in write mode.
    void StartWrite(int capacity);
    void WriteHeader(const TableHeader& header);
    /// Raises FormatError, and writes nothing, for a text of more than MAX_STRING_LENGTH bytes.
    void WriteString(std::string_view text) override;
    /// Saves what was written. A failure leaves the earlier file as it was.
    void EndWrite(const std::string& path) const;

protected:
    void ReportReadExcess(int count) override;
    bool EnlargeBuffer(std::int64_t needed_size) override;

private:
    TableHeader m_header;
    std::string m_file_name;
};

}  // namespace ConfigData
