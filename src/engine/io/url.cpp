#include "engine/io/url.h"

#include <charconv>

#include "engine/base/text/format.h"
#include "engine/base/text/text.h"

namespace engine {
namespace {

bool IsUnreserved(char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') ||
           (letter >= '0' && letter <= '9') || Contains("-._~", {&letter, 1});
}

}  // namespace

std::string EscapeUrl(std::string_view text) {
    std::string escaped;
    for (const char letter : text) {
        if (IsUnreserved(letter)) {
            escaped += letter;
        } else {
            escaped += Format("%{0:X2}", letter & 0xFF);
        }
    }
    return escaped;
}

std::string UnescapeUrl(std::string_view text) {
    constexpr std::size_t kEscapeSize = 3;
    std::string plain;
    while (!text.empty()) {
        unsigned char byte = 0;
        const bool is_escape = text.front() == '%' && text.size() >= kEscapeSize &&
                               std::from_chars(&text[1], &text[2] + 1, byte, 16).ptr == &text[2] + 1;
        plain += is_escape ? static_cast<char>(byte) : text.front();
        text.remove_prefix(is_escape ? kEscapeSize : 1);
    }
    return plain;
}

std::string FileUrl(const Path& path) {
    return "file://" + ReplaceAll(EscapeUrl(std::filesystem::absolute(path).string()), "%2F", "/");
}

bool IsWebUrl(std::string_view url) {
    const std::string scheme = UrlScheme(url);
    return scheme == "http" || scheme == "https";
}

std::string UrlScheme(std::string_view url) {
    const std::size_t end = url.find("://");
    return end != url.npos && url.find('/') > end ? ToLower(url.substr(0, end)) : "";
}

}  // namespace engine
