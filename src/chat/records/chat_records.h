#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/lifetime/ref_containers.h"
#include "core/lifetime/ref_object.h"
#include "core/timing/date_time.h"
#include "engine/base/handle.h"

namespace Messages {
struct ChatPlayerInfoStruct;
}

// The records that every part of the chat passes around. Their counts are behaviour: a record goes back to
// its pool when its count falls from 1 to 0. Memory is held by engine::Shared, so a record that a holder
// keeps stays alive whatever the counts say, and a record that nobody counted is simply freed with its last
// owner.

namespace GameLogic {

enum class eChatChannel : std::int32_t {
    eSystem = 0,
    eWorld = 1,
    eTeam = 2,
    eGuild = 3,
    ePrivate = 4,
    eUniverse = 5,
    eMap = 6,
    eVIP = 7,
    eAll = 100,
};

/// Has no enumerator: the conversation with the customer service.
constexpr int kServiceChannel = 10;

enum class eChatMessageType : std::int32_t {
    eSystem = 0,
    ePublic = 1,
    ePrivate = 2,
};

/// Show-position bits of a notice.
constexpr int kShowPosDialog = 0x10;
constexpr int kShowPosChat = 0x20;

/// Holds an owner and one count on a counted record; setting the record it holds already changes nothing.
template <class T>
class Retained {
public:
    Retained() = default;
    Retained(const Retained&) = delete;
    Retained& operator=(const Retained&) = delete;
    ~Retained() = default;

    const engine::Shared<T>& Get() const { return m_item; }
    T* operator->() const { return m_item.operator->(); }
    explicit operator bool() const { return static_cast<bool>(m_item); }

    void Set(engine::Shared<T> item) {
        if (item == m_item) {
            return;
        }
        if (item) {
            item->Retain();
        }
        if (const engine::Shared<T> old = std::exchange(m_item, std::move(item))) {
            old->Release();
        }
    }
    void Reset() { Set(nullptr); }
    /// Forgets the record without releasing it: for a holder that is torn down with the records' pools.
    void Forget() { m_item = nullptr; }

private:
    engine::Shared<T> m_item;
};

/// A chat participant: a sender or a contact.
class ChatActorInfo final : public GameCore::RefObject {
public:
    /// A pooled record keeps the level, icon, name, job and broadcast flag of its last use: set what you use.
    static engine::Shared<ChatActorInfo> Create();
    /// A record of its own, not pooled, with the fields of `from`: the pooled one may be refilled for
    /// somebody else before a late answer comes.
    static engine::Shared<ChatActorInfo> CopyOf(const ChatActorInfo& from);
    /// A record filled from a sender block; `vipinfo` is [VIP active, VIP level].
    static engine::Shared<ChatActorInfo> FromBlock(const Messages::ChatPlayerInfoStruct& block);

    void DeleteSelf() override;

    int Job() const { return m_job; }
    void SetJob(int job) { m_job = job; }
    bool IsGuangBo() const { return m_is_guang_bo; }
    void SetIsGuangBo(bool value) { m_is_guang_bo = value; }

    std::uint32_t actorID = 0;
    std::uint16_t actorlevel = 0;
    std::uint8_t icon = 0;
    std::vector<std::uint8_t> vipinfo;
    std::string actorName;
    std::int32_t serverID = 0;
    bool online = false;
    float newPrivateChat_timeStamp = 0;
    std::int32_t totalPrivateChat_Count = 0;

private:
    int m_job = 0;
    bool m_is_guang_bo = false;
};

/// What every buffered or shown message has: its kind and an id that grows for the whole process.
class ChatMessageBase : public GameCore::RefObject {
public:
    /// The next id; the first is 1.
    static std::uint32_t NextId();
    /// Keeps later ids above `id`.
    static void RaiseGuid(std::uint32_t id);
    static std::uint32_t Guid();

    eChatMessageType _msgType = eChatMessageType::eSystem;
    std::uint32_t id = 0;
};

/// One message of a public, private or customer-service conversation.
class ChatStruct final : public ChatMessageBase {
public:
    explicit ChatStruct(eChatMessageType type) { _msgType = type; }
    ~ChatStruct() override;

    void Reset(eChatMessageType type) {
        _msgType = type;
        read = false;
    }
    const engine::Shared<ChatActorInfo>& actorInfo() const { return _actorInfo.Get(); }
    void SetActorInfo(engine::Shared<ChatActorInfo> info) { _actorInfo.Set(std::move(info)); }

    /// Back to the chat service's pool.
    void DeleteSelf() override;

    std::uint8_t channelID = 0;
    bool read = false;
    /// As shown: emoticons expanded.
    std::string msg;
    GameCore::DateTime receiveTime{};

private:
    Retained<ChatActorInfo> _actorInfo;
};

/// One system notice.
class SystemMessage final : public ChatMessageBase {
public:
    /// `show_pos` comes from the notice table, which must hold `type` unless it is 0.
    SystemMessage(int type, std::string text);

    void DeleteSelf() override;

    std::uint8_t show_pos = 0;
    std::string msg;
    std::int32_t type = 0;
};

/// The bounded buffer behind one channel view.
class VisiableChatChannel final : public engine::Object {
public:
    static constexpr int kDefaultMaxBuf = 25;

    /// Pushes out the oldest message once `MaxBuf` are held.
    void Enqueue(engine::Shared<ChatMessageBase> message);
    void Cleanup() { mMessageList.Clear(); }
    GameCore::RefList<ChatMessageBase>& GetMessageList() { return mMessageList; }
    bool Accepts(int channel) const;

    engine::Shared<std::vector<int>> AcceptChannels = engine::MakeShared<std::vector<int>>();
    int ChannelID = 0;
    int MaxBuf = kDefaultMaxBuf;

private:
    GameCore::RefList<ChatMessageBase> mMessageList;
};

struct NoticeType {
    std::int32_t Type = 0;
    /// 1 system, 2 tip.
    std::int32_t Title = 0;
    std::uint8_t Pos = 0;
};

/// Whether the bottom chat panel shows a channel.
struct ButtomChatPannelSetting {
    std::int32_t ChannelIndex = 0;
    bool IsShow = false;
};

/// A level badge: senders at `Level` or above show `SpriteID` and their level minus `SubNum`.
struct ZongShiImageModel {
    std::int32_t Level = 0;
    std::int32_t SpriteID = 0;
    std::int32_t SubNum = 0;
};

bool IsShowPosChat(int show_pos);

}  // namespace GameLogic
