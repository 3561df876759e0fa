#include "engine/io/digest.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include "engine/base/error.h"

namespace engine {

std::string ToHexText(ByteView bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

std::string Md5Text(ByteView bytes) {
    std::uint8_t digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1) {
        throw Error("MD5 is not available on this system");
    }
    return ToHexText({digest, size});
}

}  // namespace engine
