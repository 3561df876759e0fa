/*
 * Gives digests through one shared object without state; the file form of GenCrc32 reads the whole
 * file into memory and passes it to the buffer form.
 */
#include "update/zip/crc_verify.h"

#include "engine/io/digest.h"
#include "engine/io/files.h"

namespace UpdateSystem {

const CrcVerify& CrcVerify::Instance() {
    static const CrcVerify instance;
    return instance;
}

std::string CrcVerify::GenHash(const std::string& file) const {
    return engine::Md5TextOfFile(file);
}

std::int64_t CrcVerify::GenCrc32(const std::string& file) const {
    return GenCrc32(engine::ReadFile(file));
}

std::int64_t CrcVerify::GenCrc32(engine::ByteView buffer) const {
    return engine::Crc32(buffer);
}

}  // namespace UpdateSystem
