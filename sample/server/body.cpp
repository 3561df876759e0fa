/*
 * Writes and reads the parts of a message that need no templates, with Text on both sides agreeing
 * on a 16-bit length, the bytes and a closing zero that the length leaves out.
 */
#include "server/body.h"

#include <stdexcept>

namespace server {

Body& Body::Text(std::string_view text) {
    return Put(static_cast<std::uint16_t>(text.size())).Raw(text).Put('\0');
}

Body& Body::Raw(std::string_view bytes) {
    m_bytes += bytes;
    return *this;
}

std::string Body::Frame() const {
    return Body().Put(0xCCEEU, static_cast<std::uint32_t>(m_bytes.size()), 0U).Raw(m_bytes).Bytes();
}

std::string BodyReader::Text() {
    const std::size_t length = Get<std::uint16_t>();
    return std::string(Take(length + 1).substr(0, length));
}

std::string_view BodyReader::Take(std::size_t count) {
    // Compared by subtraction, since m_position never passes the size, while adding a huge count
    // to it could wrap.
    if (count > m_bytes.size() - m_position) {
        throw std::runtime_error("the message is cut short");
    }
    m_position += count;
    return std::string_view(m_bytes).substr(m_position - count, count);
}

}  // namespace server
