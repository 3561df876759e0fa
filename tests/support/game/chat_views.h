#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"

namespace CSGUI {
class CSGUIImage;
}

namespace GameLogic {
class CSGUIChatBoxList;
class Creature;
}  // namespace GameLogic

namespace NetWorkUnit {
class actor_attr;
}

// What the chat service reads at start-up, a main player, and the templates of the chat window's rows and
// list, made without a display.

namespace support {

/// Little-endian bytes of a data file.
class FileBytes {
public:
    FileBytes& Int(std::int32_t value) { return Raw(&value, sizeof value); }
    FileBytes& Float(float value) { return Raw(&value, sizeof value); }
    /// A 16-bit count, the bytes and a zero; the empty text is the count alone.
    FileBytes& Text16(std::string_view text);
    /// A count in groups of seven bits, then the bytes.
    FileBytes& Text7(std::string_view text);
    FileBytes& Color(float r, float g, float b, float a) { return Float(r).Float(g).Float(b).Float(a); }
    const std::string& Bytes() const { return m_bytes; }

private:
    FileBytes& Raw(const void* data, std::size_t count) {
        m_bytes.append(static_cast<const char*>(data), count);
        return *this;
    }
    std::string m_bytes;
};

/// A channel of the chat settings: who may speak in it, how often, what it receives and how much it keeps.
struct ChannelRow {
    int channel = 0;
    int level = 0;
    int cdtime = 0;
    std::vector<int> recv;
    int maxBuf = 25;
};

/// The chat settings file, with its limits of input length and of emoticons a message.
std::string SettingsBytes(const std::vector<ChannelRow>& rows, int max_input, int max_emot);
/// Puts the chat settings where the chat service reads them, below RawDataConfig::s_RootPath, which is first
/// set to the writable folder if it is empty.
void WriteChatSettings(const std::string& bytes);

/// The main player: a creature over a record of the main player's type.
struct MainPlayer {
    engine::Shared<NetWorkUnit::actor_attr> record;
    engine::Handle<GameLogic::Creature> creature;
};
MainPlayer MakeMainPlayer(std::uint32_t id, int level, std::string name);

/// Hangs from its parent's top left corner; a dormant root without a parent.
engine::Handle<engine::RectTransform> Rect(std::string name, engine::Handle<engine::Node> parent,
                                           engine::Vector2 size, engine::Vector2 place = {});

template <class T>
engine::Handle<T> Part(engine::Handle<engine::Node> parent, std::string name, engine::Vector2 size,
                       engine::Vector2 place = {}) {
    return Rect(std::move(name), parent, size, place)->GetNode().AddComponent<T>();
}

/// An icon loaded by name, over its own image.
engine::Handle<CSGUI::CSGUIImage> Icon(engine::Handle<engine::Node> parent, std::string name);

/// Plain text, or the link and picture label that the game's chat rows carry.
enum class ChatLabel { Plain, Links };

/// A bubble template of 500 by 80 with a 300-unit message field and a background of 330 by 60.
engine::Handle<engine::Node> BubbleTemplate(bool left_to_right = true, ChatLabel label = ChatLabel::Plain);
/// A compact row template of 400 by 30.
engine::Handle<engine::Node> SimpleTemplate();
engine::Handle<engine::Node> TimeTemplate();

/// A list whose templates are a simple row (0), a bubble (1) and another bubble (2), under a parent of that
/// name on the canvas, with a 484-unit view.
engine::Handle<GameLogic::CSGUIChatBoxList> MakeChatList(engine::Node& canvas, const std::string& parent_name,
                                                         ChatLabel label = ChatLabel::Plain);

}  // namespace support
