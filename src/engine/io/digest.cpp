/*
 * Computes MD5 and CRC-32 checksums and writes bytes as hex text. The MD5 functions share one
 * incremental class, so a large file is digested chunk by chunk without being held in memory.
 */
#include "engine/io/digest.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <zlib.h>

#include "engine/base/error.h"
#include "engine/io/chunked_files.h"

namespace engine {
namespace {

class Md5 {
public:
    // A context that could not be allocated counts as a failure and raises the same error.
    Md5() { Check(m_context ? EVP_DigestInit_ex(m_context.get(), EVP_md5(), nullptr) : 0); }

    void Add(ByteView bytes) { Check(EVP_DigestUpdate(m_context.get(), bytes.data(), bytes.size())); }

    // Ends the computation, so call it once, after the last Add.
    std::string Finish() {
        std::uint8_t digest[EVP_MAX_MD_SIZE];
        unsigned size = 0;
        Check(EVP_DigestFinal_ex(m_context.get(), digest, &size));
        // Only the first `size` bytes of the buffer are filled.
        return ToHexText({digest, size});
    }

private:
    static void Check(int result) {
        if (result != 1) {
            throw Error("MD5 is not available on this system");
        }
    }

    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_context{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
};

}  // namespace

std::string ToHexText(ByteView bytes) {
    // Two lowercase digits for each byte: 0x0A, 0xFF becomes "0aff".
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

std::string Md5Text(ByteView bytes) {
    Md5 digest;
    digest.Add(bytes);
    return digest.Finish();
}

std::string Md5TextOfFile(const Path& path) {
    Md5 digest;
    ReadFileInChunks(path, [&](ByteView chunk) { digest.Add(chunk); });
    return digest.Finish();
}

std::uint32_t Crc32(ByteView bytes) {
    return static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

}  // namespace engine
