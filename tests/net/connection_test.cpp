/*
 * Tests the network client from single frames up to whole connections. The Frames and Packets
 * cases feed parser, packet and pool directly, and the Connection cases talk over a local socket
 * to a listener that plays the server: greeting, salt, key check, then frames. The Dispatch cases
 * mostly queue packets without a socket and run frames to see what reaches which handler and when.
 * Received batches wait in one shared pool until the main thread takes them, so order, backlog and
 * disconnects come down to what that pool still holds.
 */
#include <numeric>
#include <thread>

#include "app/allocation_counter.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/base/main_thread.h"
#include "engine/base/time.h"
#include "net/messages/chat_messages.h"
#include "net/messages/entity_messages.h"
#include "net/messages/game_state_messages.h"
#include "net/messages/message_io.h"
#include "net/messages/scene_messages.h"
#include "net/messages/skill_messages.h"
#include "net/ping.h"
#include "net/transport/encrypt.h"
#include "net/transport/frame_batch.h"
#include "net/transport/frame_parser.h"
#include "net/transport/net_tcp.h"
#include "net_fixture.h"

namespace NetWorkUnit {
namespace {

using namespace std::string_literals;
using Connection = NetFixture;
using Dispatch = NetFixture;
using support::WaitUntil;

// The text that the client sends first on a new connection. The tests read it together with the 4
// bytes behind it before they send a salt; otherwise it would be taken for the key check.
std::string Hello(int port) {
    return "tgw_l7_forward\r\nHost:127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
}

// Joins the arguments of an error callback with commas in the global `failure`, which stays nil as
// long as no error is reported.
constexpr std::string_view kKeepErrors = R"(
    NetworkHelper.SetOnSocketErrorEventDelegate(function(...) failure = table.concat({...}, ",") end))";

TEST(Frames, SurviveEverySplitAndBadNeighbours) {
    // A length field counts by its low half alone: this frame says 70000 and holds 70000 - 65536 bytes.
    const std::string wide_length =
        Body().Put(0xCCEEU, 70000U, 0U).Put(U8(1), U8(4)).Raw(std::string(70000 - 65536 - 2, 'y')).Bytes();
    // The second frame is filled with EE, the first byte of the mark that opens a frame, so a
    // search for the next mark must not start inside a body.
    const std::vector<std::string> good = {Body(1, 1).Frame(),
                                           Body(1, 2).Raw(std::string(40000, '\xEE')).Frame(), wide_length,
                                           Body(1, 3).Put(7).Frame()};
    // Between the good frames lie stray text, a frame whose one-byte body is too short for the two
    // ids, an empty one, and a lone EE right before a real mark. None of them may cost a good
    // neighbour.
    const std::string stream =
        "junk" + good[0] + Body().Put('x').Frame() + good[1] + good[2] + Body().Frame() + "\xEE" + good[3];
    // The small sizes cut through marks and headers, and the large ones put several frames into
    // one piece.
    for (const std::size_t size : {1, 2, 5, 13, 4096, 50000}) {
        // A batch taken after every piece, and one that gathers the frames of all pieces behind each other.
        for (const bool taken_each_time : {true, false}) {
            std::vector<std::string> frames;
            FrameParser parser;
            FrameBatch batch;
            const auto take = [&] {
                for (std::size_t i = 0; i < batch.Count(); ++i) {
                    frames.emplace_back(engine::AsText(batch.Frame(i)));
                }
                batch.Clear();
            };
            for (std::size_t start = 0; start < stream.size(); start += size) {
                // The piece is a temporary string that is gone after this statement, so the parser
                // has to copy whatever it holds back for the next piece.
                parser.ProcessNetMsg(engine::AsBytes(stream.substr(start, size)), batch);
                if (taken_each_time) {
                    take();
                }
            }
            take();
            EXPECT_TRUE(frames == good) << size << " " << taken_each_time;
            // The stream ends with a whole frame, so nothing may be left waiting for more bytes.
            EXPECT_EQ(parser.HeldCount(), 0U);
        }
    }
}

TEST(Packets, AreSentWithAChecksumOfTheBodyAndOneOfTheHeaderThatHoldsIt) {
    NetPacket packet;
    // The body is the number 1 in four bytes followed by the ids 20 and 10, which makes the 6 in
    // the length field. A default Encrypt leaves the checksums as they are.
    packet.InitWrite(20, 10, 1);
    packet.Packet(Encrypt());
    // CRC-16/KERMIT of the six body bytes is 5980, and of the header that holds it and 14972 in its last two
    // bytes 8A4F.
    EXPECT_EQ(engine::AsText(packet.Package()), "\xEE\xCC\0\0\x06\0\0\0\x80\x59\x4F\x8A\x01\0\0\0\x14\x0A"s);
}

TEST(Packets, ThePoolKeepsNoMoreThan32FreeOnes) {
    NetPoolManager& pool = NetPoolManager::Instance();
    std::vector<PacketPtr> taken;
    // Takes 33 packets, one more than the pool keeps. That empties the pool first, so the result
    // does not depend on what earlier tests left in it.
    for (std::size_t i = 0; i <= NetPoolManager::MAX_PACKET_POOL; ++i) {
        taken.push_back(pool.GetNetPacket(1, 1, 1));
    }
    for (PacketPtr& packet : taken) {
        pool.RecycleNetPacket(std::move(packet));
    }
    EXPECT_EQ(pool.PacketPoolSize(), NetPoolManager::MAX_PACKET_POOL);
    const PacketPtr reused = pool.GetNetPacket();
    EXPECT_EQ(reused->DataLength(), 0) << "reset when it was recycled";
    EXPECT_EQ(pool.PacketPoolSize(), NetPoolManager::MAX_PACKET_POOL - 1);
}

TEST(Packets, AReusedPacketIsNoLongerThanANewOne) {
    NetPacket packet;
    // A received body of 40000 bytes makes the buffer larger than a new packet's. The limit for
    // writing must not grow with it.
    packet.UnPacket(engine::AsBytes(Body(1, 1).Raw(std::string(40000, 'x')).Frame()));
    packet.reset();
    packet.InitWrite(9, 5, 1);
    packet.WriteString(std::string(32000, 'x'));
    EXPECT_TRUE(packet.IsValid());
    packet.WriteString(std::string(1000, 'x'));
    EXPECT_FALSE(packet.IsValid());
    // 6 is the sequence number and the two ids, and 32003 the first text with the three bytes
    // around it. Of the refused text, the 2 bytes of its length are all that was written.
    EXPECT_EQ(packet.PackageLength(), NetPacket::HEADER_LENGTH + 6 + 32003 + 2);
}

TEST(Packets, AFrameReadInPlaceIsCopiedByAWriteOrACopyAndForgottenByAReset) {
    // Behind the header and the two ids.
    constexpr std::size_t kFirstField = NetPacket::HEADER_LENGTH + NetPacket::kIdsLength;
    const std::string sent = Body(1, 2).Put(7, 8).Frame();
    std::string frame = sent;
    NetPacket packet;
    // The packet now refers to the bytes of `frame` and has no copy, so `frame` must neither move
    // nor go away while it is read.
    packet.ReadInPlace(engine::AsBytes(frame));
    EXPECT_EQ(packet.MsgId, 2);
    EXPECT_EQ(packet.ByteLength(), std::ssize(sent));
    // Both copies are made before the frame is altered. They must own their bytes, or the checks
    // below would see the 9 or the 10.
    const NetPacket copy = packet;
    NetPacket assigned;
    assigned = packet;
    // Changes the lowest byte of the first int from 7 to 9. The packet reads 9, which shows that
    // it still looks into `frame`.
    frame[kFirstField] = 9;
    EXPECT_EQ(packet.ReadInt(), 9) << "read where it lies";
    // A write needs memory of the packet's own, so the frame is copied at this point. The next
    // change to `frame`, which turns 8 into 10, comes too late to be read.
    packet.WriteIntInHead(0, NetPacket::TAG_OFFSET);
    frame[kFirstField + 4] = 10;
    EXPECT_EQ(packet.ReadInt(), 8) << "the write took a copy first";
    EXPECT_EQ(frame.substr(0, 4), sent.substr(0, 4)) << "and left the frame alone";
    const NetPacket* const copies[] = {&copy, &assigned};
    for (const NetPacket* each : copies) {
        EXPECT_EQ(engine::AsText(each->Package()), sent);
    }
    // Points the packet at the frame again, so that the reset has something foreign to forget.
    packet.ReadInPlace(engine::AsBytes(frame));
    packet.reset();
    EXPECT_EQ(packet.DataLength(), 0);
    EXPECT_EQ(packet.ByteLength(), NetPacket::DEFAULT_PACKET_SIZE) << "its own buffer again";
}

TEST_F(Connection, SpeaksTheKnownBytesWithASplitSalt) {
    // The greeting carries the time in seconds, so the clock is fixed to make its bytes known:
    // 1700000000000 ms become 1700000000.
    engine::Time::SetSimulatedWallClock(1700000000000);
    RunLua("NetworkHelper.SetOnSocketCommunicateDelegate(function() ready = true end)");
    m_network.Connect("127.0.0.1", m_listener.Port());
    m_peer = m_listener.Accept(std::chrono::seconds(30));
    const std::string hello = Hello(m_listener.Port());
    EXPECT_EQ(m_peer->Read(hello.size() + 4), Body().Raw(hello).Put(1700000000).Bytes());
    m_peer->Write("\x4D\0"s);
    // Two of the salt's four bytes have arrived. The client must stay quiet until it has the rest.
    EXPECT_FALSE(m_peer->HasInput(std::chrono::milliseconds(20)));
    m_peer->Write("\0\0"s);
    // The key check is the client's answer to the salt, and the script's callback follows it.
    EXPECT_EQ(m_peer->Read(2), "\x26\xE6");
    ASSERT_TRUE(RunUntil([&] { return Eval<bool>("ready == true"); }));

    Send(Messages::ObstacleRequest{});
    // The same request as in the checksum test, with number 1 and ids 20 and 10. The four checksum
    // bytes differ from those there because this connection masks them.
    EXPECT_EQ(m_peer->Read(18), "\xEE\xCC\0\0\x06\0\0\0\xB2\x42\x3E\x5A\x01\0\0\0\x14\x0A"s);
}

TEST_F(Connection, ASaltOfZeroStillEndsTheHandshake) {
    m_network.Connect("127.0.0.1", m_listener.Port());
    m_peer = m_listener.Accept(std::chrono::seconds(30));
    ASSERT_TRUE(m_peer);
    m_peer->Read(Hello(m_listener.Port()).size() + 4);
    m_peer->Write("\0\0\0\0"s);
    EXPECT_EQ(m_peer->Read(2).size(), 2U);
    ASSERT_TRUE(RunUntil(
        [&] { return m_network.SocketState() == NetworkManager::eSocketHelperState::eCommunication; }));

    // The checks are masked with a key of the client's own salt.
    Send(Messages::ObstacleRequest{});
    const std::string frame = m_peer->Read(18);
    // From byte 12 on comes the plain body: the number, then the two ids. The four bytes before it
    // are the checks.
    EXPECT_EQ(frame.substr(12), "\x01\0\0\0\x14\x0A"s);
    EXPECT_NE(frame.substr(8, 4), "\x80\x59\x4F\x8A");
}

TEST_F(Connection, APacketSentBeforeTheHandshakeIsOverIsDropped) {
    m_network.Connect("127.0.0.1", m_listener.Port());
    m_peer = m_listener.Accept(std::chrono::seconds(30));
    ASSERT_TRUE(m_peer);
    m_peer->Read(Hello(m_listener.Port()).size() + 4);
    // The server has sent no salt yet, so this packet cannot go out. It is dropped and not kept
    // for later.
    Send(Messages::EnterGame{});
    m_peer->Write("\x05\0\0\0"s);
    EXPECT_EQ(m_peer->Read(2).size(), 2U);
    ASSERT_TRUE(RunUntil(
        [&] { return m_network.SocketState() == NetworkManager::eSocketHelperState::eCommunication; }));

    // The first bytes after the key check: the second packet, numbered 2 since the dropped one took 1.
    Send(Messages::ObstacleRequest{});
    EXPECT_EQ(m_peer->Read(18).substr(12), "\x02\0\0\0\x14\x0A"s);
}

TEST_F(Connection, KeepsFramesBehindTheSalt) {
    std::string name;
    Register<Messages::ChangeName>([&](const Messages::ChangeName& message) { name = message.name; });
    // The frame goes along with the handshake and the server sends nothing afterwards, so it has
    // to survive the step from handshake to frames.
    Connect(Body(0, 40).Put(5L).Text("Ann").Frame());
    EXPECT_TRUE(RunUntil([&] { return name == "Ann"; }));
}

TEST_F(Connection, FramesReachTheScriptsInOrderHoweverTheStreamIsCut) {
    LoadSchema(
        R"({"systems": [{"id": 1, "recv": [{"id": 1, "fields": [{"type": "UShort"}, {"type": "String"}]}]}]})");
    // The salt 77 stands in front of the frames, so with a single write the client may hold
    // messages before it has answered the handshake.
    const std::string stream = Body().Put(77).Bytes() + Body(1, 1).Put(U16(1)).Text("a").Frame() +
                               Body(1, 1).Put(U16(2)).Text(std::string(40000, 'b')).Frame() +
                               Body(1, 1).Put(U16(3)).Text("").Frame();
    // Sends the stream byte by byte, then in one piece. The second round connects anew and must
    // start without remains of the first.
    for (const std::size_t piece : {std::size_t{1}, stream.size()}) {
        RunLua("got = {}");
        m_network.Connect("127.0.0.1", m_listener.Port());
        m_peer = m_listener.Accept(std::chrono::seconds(30));
        ASSERT_TRUE(m_peer);
        m_peer->Read(Hello(m_listener.Port()).size() + 4);
        for (std::size_t start = 0; start < stream.size(); start += piece) {
            m_peer->Write(std::string_view(stream).substr(start, piece));
        }
        EXPECT_EQ(m_peer->Read(2).size(), 2U);
        ASSERT_TRUE(RunUntil([&] { return Eval<bool>("#got == 3"); })) << piece;
        RunLua(
            "assert(got[1][3] == 1 and got[1][4] == 'a' and got[2][3] == 2 and #got[2][4] == 40000 and "
            "got[3][3] == 3 and got[3][4] == '')");
    }
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST_F(Connection, FramesKeepTheirOrderWhileTheyArriveDuringTheDispatch) {
    // Both the receiving thread and the main thread's dispatch read the socket; pieces of every size
    // arrive while frames run, so that both take turns.
    constexpr int kCount = 100000;
    std::vector<int> handled;
    m_network.Register(1, 1, [&](NetPacket& packet) { handled.push_back(packet.ReadInt()); });
    Connect();
    std::string stream;
    // Texts of 0 to 19 bytes vary the frame lengths, so the cuts fall on changing places.
    for (int i = 0; i < kCount; ++i) {
        stream += Body(1, 1).Put(i).Text(std::string(static_cast<std::size_t>(i % 20), 'x')).Frame();
    }
    // Declared after the stream it reads. The thread is joined when it goes out of scope, also if
    // the assertion below ends the test early.
    const std::jthread writer([&] {
        // The sizes run 1, 7, 49, 89 and so on. 127 is prime, so the remainder cannot become 0 and
        // the loop moves forward every time.
        for (std::size_t start = 0, piece = 1; start < stream.size();
             start += piece, piece = piece * 7 % 127) {
            m_peer->Write(std::string_view(stream).substr(start, piece));
        }
    });
    ASSERT_TRUE(RunUntil([&] { return handled.size() >= kCount; }));
    std::vector<int> expected(kCount);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(handled, expected);
    EXPECT_THAT(m_log.Errors(), testing::IsEmpty());
}

TEST_F(Connection, ScriptReconnectsFromItsErrorCallbackAndNumberingGoesOn) {
    SetGlobal("port", m_listener.Port());
    // The script connects again from within the error callback, that is, while the client is still
    // reporting the end of the old connection.
    RunLua(R"(NetworkHelper.SetOnSocketErrorEventDelegate(function(kind, code, text)
        failure = kind .. " " .. text
        NetworkHelper.Connect("127.0.0.1", port, 0)
    end))");
    Connect();
    Send(Messages::EnterGame{});
    EXPECT_EQ(m_peer->Receive().sequence, 1);
    m_peer.reset();
    ASSERT_TRUE(RunUntil([&] { return Eval<bool>("failure ~= nil"); }));
    EXPECT_EQ(Eval<std::string>("failure"), "NS_RET_RECV_REMOTE_CLOSE closed");

    // Takes the connection that the script's callback has opened, not one made by the test.
    Accept();
    // The text is too long for a packet, so it is not sent, but it has already taken number 2. The
    // skill request after it therefore carries 3, counted on from the 1 sent over the first
    // connection.
    Send(Messages::Protocol_9_5_send{.field1 = std::string(40000, 'x')});
    EXPECT_EQ(m_log.Count("was not sent"), 1);
    Send(Messages::UseSkill{.skill_id = 1,
                            .target = 2,
                            .source_x = 3,
                            .source_z = 4,
                            .target_x = 5,
                            .target_z = 6,
                            .direction = 7,
                            .move_type = 1,
                            .targets = {8, 9}});
    const server::Request request = m_peer->Receive();
    EXPECT_EQ(request.sequence, 3);
    // The list goes out as a one-byte count, 2, followed by its 64-bit entries 8 and 9.
    EXPECT_EQ(request.fields.Rest(),
              Body().Put(U16(1), 2L, 3, 4, 5, 6, U16(7), U8(1), U8(2), 8L, 9L).Bytes());
}

TEST_F(Connection, TheLateFailureOfAReplacedConnectionIsNotHeard) {
    RunLua(kKeepErrors);
    Connect();
    m_peer.reset();
    // The connection's own thread has met the close, and no frame has heard of it.
    ASSERT_TRUE(WaitUntil([] { return engine::PostedActionCount() == 1; }));
    Connect();
    // These frames run the action posted by the old connection. It has to notice that its
    // connection was replaced and leave the new one alone.
    RunFrames(5);
    EXPECT_TRUE(Eval<bool>("failure == nil"));
    EXPECT_EQ(m_network.SocketState(), NetworkManager::eSocketHelperState::eCommunication);
}

TEST_F(Connection, AnEventOfTheConnectionBeforeThatWaitsOnTheBusIsNotHeard) {
    RunLua(kKeepErrors);
    Connect();
    // The bus delivers one event a frame, so these keep the close waiting behind them.
    for (int i = 0; i < 5; ++i) {
        GameCore::MsgDispatcher::SendMessageDelay(GameCore::EventId(9999));
    }
    m_peer.reset();
    ASSERT_TRUE(WaitUntil([] { return engine::PostedActionCount() == 1; }));
    // One frame moves the close from the posted actions to the bus, where it queues behind the
    // five events. The new connection is then made while it waits there.
    RunFrames();
    Connect();
    // More frames than there are waiting events, so the old close does come up for delivery and is
    // ignored, not just delayed.
    RunFrames(10);
    EXPECT_TRUE(Eval<bool>("failure == nil"));
    EXPECT_EQ(m_network.SocketState(), NetworkManager::eSocketHelperState::eCommunication);
}

TEST_F(Connection, EndsWhenTheServerFallsSilent) {
    // The later tests of this process expect the usual time-out.
    const struct Restore {
        std::chrono::milliseconds usual = NetTCP::s_RECV_TIMEOUT;
        ~Restore() { NetTCP::s_RECV_TIMEOUT = usual; }
    } restore;
    // Set before the connection is made, so that its reads already work with 500 ms.
    NetTCP::s_RECV_TIMEOUT = std::chrono::milliseconds(500);
    RunLua(kKeepErrors);
    int received = 0;
    m_network.Register(1, 1, [&](NetPacket&) { ++received; });
    Connect();
    // A message at a time, each once the one before has arrived, for three times as long as the time-out.
    const auto talked_until = std::chrono::steady_clock::now() + 3 * NetTCP::s_RECV_TIMEOUT;
    for (int sent = 1; std::chrono::steady_clock::now() < talked_until; ++sent) {
        m_peer->Send(Body(1, 1));
        ASSERT_TRUE(RunUntil([&] { return received == sent || Eval<bool>("failure ~= nil"); }));
    }
    EXPECT_TRUE(Eval<bool>("failure == nil"));
    // The server says nothing from here on. The same connection that outlasted 1.5 seconds of talk
    // must now run into the time-out.
    ASSERT_TRUE(RunUntil([&] { return Eval<bool>("failure ~= nil"); }));
    EXPECT_EQ(Eval<std::string>("failure"), "NS_RET_RECV_END_ERROR,TimedOut,Connection timed out");
}

TEST_F(Dispatch, ADisconnectDropsTheRestOfABatchAndNothingAfterIt) {
    NetPoolManager& pool = NetPoolManager::Instance();
    FrameBatch batch;
    for (const int message : {1, 2, 3}) {
        batch.Add(engine::AsBytes(Body(1, U8(message)).Put(message).Frame()));
    }
    pool.AddRecvFrames(batch);
    // Handing a batch over empties it, so the same object can collect the next frames.
    EXPECT_TRUE(batch.IsEmpty());
    EXPECT_EQ(pool.RecvPacketSize(), 3U);
    NetPacket packet;
    ASSERT_TRUE(pool.GetRecvPacket(packet));
    EXPECT_EQ(packet.MsgId, 1);
    EXPECT_EQ(packet.ReadInt(), 1);
    // What waits counts the rest of the batch being handed out and the batches queued behind it.
    for (const int message : {5, 6}) {
        batch.Add(engine::AsBytes(Body(1, U8(message)).Frame()));
    }
    pool.AddRecvFrames(batch);
    EXPECT_EQ(pool.RecvPacketSize(), 4U);
    ASSERT_TRUE(pool.GetRecvPacket(packet));
    EXPECT_EQ(packet.MsgId, 2);
    EXPECT_EQ(pool.RecvPacketSize(), 3U);
    // Drops the message left in the batch being handed out as well as the two queued behind it.
    pool.OnDisconnect();
    EXPECT_FALSE(pool.GetRecvPacket(packet));
    EXPECT_EQ(pool.RecvPacketSize(), 0U);

    // The disconnect must not leave a mark that swallows later batches. Message 4 has only its
    // ids, hence a length of 2 and nothing left from the packet read before.
    batch.Add(engine::AsBytes(Body(1, 4).Frame()));
    pool.AddRecvFrames(batch);
    ASSERT_TRUE(pool.GetRecvPacket(packet));
    EXPECT_EQ(packet.MsgId, 4);
    EXPECT_EQ(packet.DataLength(), 2);
    EXPECT_FALSE(pool.GetRecvPacket(packet));
}

// The batches on their way keep their room: a steady stream of messages, once it has run for a while,
// allocates nothing on the main thread, however many batches have passed.
TEST_F(Dispatch, AStreamOfBatchesAllocatesNothingOnceItRuns) {
    NetPoolManager& pool = NetPoolManager::Instance();
    const std::string frame = Body(1, 7).Put(7).Frame();
    FrameBatch batch;
    NetPacket packet;
    // Batch and packet belong to the test and are used again in every pass, so their memory also
    // settles during the first run.
    const auto pass = [&](int batches) {
        int received = 0;
        for (int i = 0; i < batches; ++i) {
            batch.Add(engine::AsBytes(frame));
            batch.Add(engine::AsBytes(frame));
            pool.AddRecvFrames(batch);
            while (pool.GetRecvPacket(packet)) {
                ++received;
            }
        }
        return received;
    };
    // A first run of 16 batches lets the queues grow to their size. Counting starts afterwards.
    ASSERT_EQ(pass(16), 32);
    const support::AllocationCounter counter;
    EXPECT_EQ(pass(200), 400);
    EXPECT_EQ(counter.Count(), 0);
}

TEST_F(Connection, AHandlerThatDisconnectsEndsTheDispatchOfItsReadAndAReconnectStartsAfresh) {
    std::vector<int> handled;
    m_network.Register(1, 1, [&](NetPacket& packet) {
        handled.push_back(packet.ReadInt());
        // Ends the connection from inside the handler of its first message, while messages 2 and 3
        // of the same batch still wait.
        if (handled.back() == 1) {
            m_network.Disconnect();
        }
    });
    Connect();
    // One write, which the client reads at once and hands on as one batch.
    m_peer->Write(Body(1, 1).Put(1).Frame() + Body(1, 1).Put(2).Frame() + Body(1, 1).Put(3).Frame());
    ASSERT_TRUE(RunUntil([&] { return !handled.empty(); }));
    // Gives the two waiting messages the chance to be dispatched by mistake.
    RunFrames(3);
    EXPECT_THAT(handled, testing::ElementsAre(1));

    // The handler stays registered across connections, so message 4 reaches it without another
    // Register.
    Connect();
    m_peer->Send(Body(1, 1).Put(4));
    ASSERT_TRUE(RunUntil([&] { return handled.size() == 2; }));
    EXPECT_THAT(handled, testing::ElementsAre(1, 4));
}

TEST_F(Connection, AMalformedErrorEventIsOnlyLogged) {
    RunLua(kKeepErrors);
    using GameCore::GlobalEventType;
    // The event normally carries three values. With one or two it must be logged and must not
    // reach the script's callback.
    for (const engine::Values& args : {engine::Values{1}, engine::Values{1, 2}}) {
        GameCore::MsgDispatcher::SendMessage(GlobalEventType::SOCKET_ERROR_EVENT, args);
    }
    EXPECT_EQ(m_log.Count("OnSocketDisconnect fuck up"), 2);
    EXPECT_TRUE(Eval<bool>("failure == nil"));
}

TEST_F(Connection, ReportsWhyItCouldNotConnect) {
    // The listener is a temporary and is closed at the end of this statement, which leaves a port
    // that nobody listens on.
    const int closed_port = server::Listener().Port();
    RunLua(kKeepErrors);
    // Names ending in .invalid are reserved and do not resolve, so the first case fails before a
    // connection is tried. The second finds the host but is refused.
    for (const auto& [address, failure] :
         {std::pair{"example.invalid", "NS_RET_CONNECT_BEGIN_ERROR,SocketError"},
          {"127.0.0.1", "NS_RET_CONNECT_END_ERROR,ConnectionRefused"}}) {
        RunLua("failure = nil");
        m_network.Connect(address, closed_port);
        ASSERT_TRUE(RunUntil([&] { return Eval<bool>("failure ~= nil"); }));
        EXPECT_THAT(Eval<std::string>("failure"), HasSubstr(failure));
    }
}

TEST_F(Connection, EndsWhenTheServerStopsReading) {
    RunLua(kKeepErrors);
    Connect();
    // The server does not read, so the buffers between the two fill up. A packet is sent per round
    // until the client gives up; 32000 characters still fit into one packet.
    ASSERT_TRUE(RunUntil([&] {
        Send(Messages::Protocol_9_5_send{.field1 = std::string(32000, 'x')});
        return Eval<bool>("failure ~= nil");
    }));
    EXPECT_THAT(Eval<std::string>("failure"), HasSubstr("NS_RET_SEND_BEGIN_ERROR"));
}

TEST_F(Connection, AFloodWaitsAtTheServerAndIsDeliveredWhole) {
    constexpr int kCount = 500;
    int received = 0;
    m_network.Register(1, 1, [&](NetPacket&) { ++received; });
    Connect();
    // 500 bodies of 60000 bytes are about 30 MB. The sending thread comes to a halt once the
    // client stops reading and goes on when the backlog shrinks.
    const std::jthread flood([&] {
        for (int i = 0; i < kCount; ++i) {
            m_peer->Send(Body(1, 1).Raw(std::string(60000, 'x')));
        }
    });
    NetPoolManager& pool = NetPoolManager::Instance();
    // Such a latency keeps the main thread from dispatching, so received packets pile up until
    // reading is held off.
    NetWorkService::FakeLatencyDown = 1e9;
    // Once the connection has found the backlog full, it reads nothing more until the backlog shrinks.
    EXPECT_TRUE(RunUntil([&] { return pool.HeldOffReads() > 0; }));
    EXPECT_LT(pool.RecvPacketSize(), 300U);
    // Dispatch resumes, the backlog shrinks and reading goes on. All 500 messages must arrive,
    // though not all were held at once.
    NetWorkService::FakeLatencyDown = 0;
    EXPECT_TRUE(RunUntil([&] { return received == kCount; }));
    EXPECT_LE(pool.PacketPoolSize(), NetPoolManager::MAX_PACKET_POOL);
}

TEST_F(Dispatch, KeepsItsBudgetAndStopsAtAFailure) {
    int handled = 0;
    m_network.Register(1, 1, [&](NetPacket&) {
        ++handled;
        // The handler's cost is simulated time. After 29 calls 29.0029 ms have passed and after 30
        // calls 30.003 ms, so a budget of 30 ms ends the first frame at 30.
        engine::Time::Advance(0.0010001);
    });
    m_network.Register(1, 2, [](NetPacket& packet) { packet.ReadInt(); });
    for (int i = 0; i < 40; ++i) {
        Queue(Body(1, 1));
    }
    // Its body has just the two ids, so reading an int needs 4 bytes at position 2 of a packet of
    // size 2 and fails.
    Queue(Body(1, 2));
    Queue(Body(7, 7));
    RunFrames();
    EXPECT_EQ(handled, 30);
    // Handles the 10 messages left over and then the failing one, which ends the frame. The
    // message for 7, 7 is therefore not yet reported.
    RunFrames();
    EXPECT_EQ(m_log.Count("read excess sys=1 func=2 read=4 where=2 size=2 arg=-1"), 1);
    EXPECT_EQ(m_log.Count("Unhandled"), 0);
    RunFrames();
    EXPECT_EQ(m_log.Count("Unhandled Protocl sysID = 7 funcID = 7"), 1);
}

TEST_F(Dispatch, WithAFakeLatencyOnePacketIsDispatchedEachTimeItPasses) {
    NetWorkService::FakeLatencyDown = 0.5f;
    int handled = 0;
    m_network.Register(1, 1, [&](NetPacket&) { ++handled; });
    for (int i = 0; i < 4; ++i) {
        Queue(Body(1, 1));
    }
    // Waits for the first packet and measures from there: nothing new after 0.4 s, the second by
    // 0.6 s and the third by 1.1 s. The fourth is still waiting at the end.
    ASSERT_TRUE(RunUntil([&] { return handled == 1; }));
    support::RunFor(0.4);
    EXPECT_EQ(handled, 1);
    support::RunFor(0.2);
    EXPECT_EQ(handled, 2);
    support::RunFor(0.5);
    EXPECT_EQ(handled, 3);
}

TEST_F(Dispatch, AHandlerThatReplacesItselfFinishesItsCallAndTheNextPacketMeetsItsHeir) {
    std::vector<std::string> handled;
    // What the first handler captures lives in it: a handler destroyed in its own call would lose it.
    const std::string first = "first";
    // Registers a successor for its own ids while it is running, then goes on using `first`. The
    // dispatcher must keep the old handler until the call returns.
    m_network.Register(1, 1, [&, first](NetPacket& packet) {
        m_network.Register(
            1, 1, [&](NetPacket& next) { handled.push_back("heir " + std::to_string(next.ReadInt())); });
        handled.push_back(first + " " + std::to_string(packet.ReadInt()));
    });
    Queue(Body(1, 1).Put(1));
    Queue(Body(1, 1).Put(2));
    RunFrames();
    EXPECT_THAT(handled, testing::ElementsAre("first 1", "heir 2"));
}

TEST_F(Dispatch, AReplacedReceiveHandlerTakesTheNextPacketAndEndsTheFrameWhenItMarksOneExpensive) {
    std::vector<int> handled;
    m_network.Register(1, 1, [&](NetPacket& packet) { handled.push_back(packet.ReadInt()); });
    Deliver(Body(1, 1).Put(1));
    // A copy of the manager's own handler, so that it can be put back after the test's one has
    // replaced it.
    const NetWorkService::SysHandle own = NetWorkService::OnRecvPacketHandler;
    std::vector<int> taken;
    // It gives the manager its handler back inside its own call, and lasts to the end of it.
    const std::string name = "taken";
    NetWorkService::OnRecvPacketHandler = [&, name](NetWorkService&, NetPacket& packet, bool& is_expensive) {
        // Overwrites the handler that is executing. `name` is read two lines later, so its capture
        // must outlive the replacement.
        NetWorkService::OnRecvPacketHandler = own;
        taken.push_back(packet.ReadInt());
        is_expensive = name == "taken";
    };
    Queue(Body(1, 1).Put(2));
    Queue(Body(1, 1).Put(3));
    // Packet 2 goes to the replacement and is marked expensive, which ends the frame although 3 is
    // queued. In the next frame the restored handler takes 3.
    RunFrames();
    EXPECT_THAT(taken, testing::ElementsAre(2));
    EXPECT_THAT(handled, testing::ElementsAre(1));
    RunFrames();
    EXPECT_THAT(handled, testing::ElementsAre(1, 3));
}

TEST_F(Dispatch, FindsTheHandlerOfBothIdsAtTheEndsOfTheirRange) {
    std::vector<std::string> handled;
    // The four corners of the range of two one-byte ids, including both mixed ones, so that
    // swapped ids would find the wrong handler.
    for (const auto& [sys_id, msg_id] : {std::pair{0, 0}, {255, 255}, {255, 0}, {0, 255}}) {
        m_network.Register(sys_id, msg_id, [&handled, sys_id, msg_id](NetPacket&) {
            handled.push_back(std::to_string(sys_id) + "/" + std::to_string(msg_id));
        });
    }
    // Two of the six have no handler but differ from a registered pair by one. They are logged,
    // and the frame goes on to the packets behind them.
    for (const auto& [sys_id, msg_id] :
         {std::pair{255, 255}, {0, 0}, {255, 254}, {254, 255}, {0, 255}, {255, 0}}) {
        Queue(Body(sys_id, msg_id));
    }
    RunFrames();
    EXPECT_THAT(handled, testing::ElementsAre("255/255", "0/0", "0/255", "255/0"));
    EXPECT_EQ(m_log.Count("Unhandled Protocl sysID = 255 funcID = 254"), 1);
    EXPECT_EQ(m_log.Count("Unhandled Protocl sysID = 254 funcID = 255"), 1);
}

/// Hears one message through a method of its own.
class Hearer : public engine::Object {
public:
    // Touches its own members after giving up its owner, so a dispatcher that does not hold the
    // object during the call would fail here.
    void OnName(const Messages::ChangeName& message) {
        // A hearer that lets go of itself still finishes the call.
        if (owner) {
            owner->reset();
        }
        names.push_back(message.name);
        if (heard) {
            heard->push_back(message.name);
        }
    }

    std::vector<std::string> names;
    // Points to the test's own shared pointer and is cleared during the call. Null means that the
    // hearer stays.
    std::shared_ptr<Hearer>* owner = nullptr;
    // Belongs to the test and so can still be read after the hearer is gone.
    std::vector<std::string>* heard = nullptr;
};

TEST_F(Dispatch, AMethodHearsItsMessagesUntilItsObjectIsGoneAndAReplacedOneNoMore) {
    auto first = std::make_unique<Hearer>();
    Register<&Hearer::OnName>(first.get());
    Deliver(Body(0, 40).Put(5L).Text("Ann"));
    EXPECT_THAT(first->names, testing::ElementsAre("Ann"));
    const auto second = std::make_shared<Hearer>();
    // The same message is registered for another object, which replaces the first one; they do not
    // both hear it.
    Register<&Hearer::OnName>(second.get());
    Deliver(Body(0, 40).Put(5L).Text("Bo"));
    EXPECT_THAT(first->names, testing::ElementsAre("Ann"));
    EXPECT_THAT(second->names, testing::ElementsAre("Bo"));
    Register<&Hearer::OnName>(first.get());
    // The registration outlives its object. The next message is silently dropped: it does not go
    // back to the second hearer and is not logged as unhandled.
    first.reset();
    Deliver(Body(0, 40).Put(5L).Text("Cy"));
    EXPECT_THAT(second->names, testing::ElementsAre("Bo"));
    EXPECT_EQ(m_log.Count("Unhandled"), 0);
}

TEST_F(Dispatch, ASharedObjectThatDropsItsLastOwnerInItsMethodLastsThroughTheCall) {
    std::vector<std::string> heard;
    auto hearer = std::make_shared<Hearer>();
    // Makes the hearer release the pointer held by this test, its last owner, as soon as a name
    // arrives.
    hearer->owner = &hearer;
    hearer->heard = &heard;
    Register<&Hearer::OnName>(hearer.get());
    Deliver(Body(0, 40).Put(5L).Text("Ann"));
    EXPECT_EQ(hearer, nullptr);
    EXPECT_THAT(heard, testing::ElementsAre("Ann"));
    // The hearer no longer exists, so this name is not added to the list.
    Deliver(Body(0, 40).Put(5L).Text("Bo"));
    EXPECT_THAT(heard, testing::ElementsAre("Ann"));
}

TEST_F(Dispatch, PingAnswersOrTimesOut) {
    // Answers a poll at once or not at all, which makes the ping tests independent of a real
    // network.
    struct FakePing : IPing {
        std::optional<float> Poll() override { return answer; }
        std::optional<float> answer;
    };
    SetPingFactory([](const std::string& address) {
        auto ping = std::make_unique<FakePing>();
        // Only the host "near" gets an answer, 12. For another host the polls stay empty until the
        // time runs out.
        ping->answer = address == "near" ? std::optional(12.0f) : std::nullopt;
        return ping;
    });
    RunLua(R"(for _, host in ipairs{"near", "far"} do
        NetworkHelper.Ping(host, 0, 1, function(address, result, time) got[address] = {result, time} end)
    end)");
    // Longer than the limit of 1 second given to Ping, so the unanswered one has ended too. It
    // reports 'timeout' with the time it waited, just over the limit at most.
    support::RunFor(2);
    RunLua(
        "assert(got.near[1] == 'near' and got.near[2] == 12 and got.far[1] == 'timeout' and got.far[2] < "
        "1.1)");
}

}  // namespace
}  // namespace NetWorkUnit
