/*
 * Checks the session messages at the byte level, with no runner or connection. One test cuts and
 * extends each sample message to prove that only its exact length gives back the same content.
 * Another pins the encoded bytes, so a change to the format shows even when writer and reader
 * change together. The last feeds the readers values out of range and expects a refusal.
 */
#include "engine/net/internal/session_protocol.h"

#include <functional>

#include <gmock/gmock.h>

namespace engine::net::detail {
namespace {

/// One message of each kind as it is sent, and whether its reader gives back what was written.
struct Written {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // Called after the type byte has been read, so it starts at the message body.
    std::function<bool(ByteReader&)> readsBack;
};

// For messages that compare with ==. The lambda keeps its own copy of the message, because the
// argument is a temporary that is gone when the reader runs.
template <class Message>
Written Case(const char* name, const Message& message) {
    return {name, Encode(message), [message](ByteReader& in) {
                Message read;
                return Read(in, read) && read == message;
            }};
}

std::vector<Written> EachMessage() {
    InputsMessage inputs{41, std::vector<InputRecord>(2)};
    for (int i = 0; i < 2; ++i) {
        inputs.records[i].tick = 50 + i;
        inputs.records[i].size = 3;
        // Each record gets its 7 at a different index, so records that were swapped or mixed up do
        // not pass for each other.
        inputs.records[i].bytes[i] = 7;
    }
    ByteWriter inputBytes;
    Write(inputBytes, inputs);
    const std::vector<std::uint8_t> data{1, 2, 3};
    return {
        Case("join", JoinMessage{"Orvex", "1.2/00ff", 0x0123456789abcdefULL}),
        Case("welcome", WelcomeMessage{PlayerRef{3}, 1200}),
        Case("refuse", RefuseMessage{ShutdownReason::GameIsFull}),
        Case("call to the host", CallToHostMessage{{NetworkId{9}, 2}, 3, PlayerRef{4}, 77, {1, 0xFFFFFFFF}}),
        Case("call", CallMessage{PlayerRef{2}, 78, {NetworkId{0x40000001}, 0}, 1, {}}),
        {"inputs", inputBytes.Data(),
         [inputs](ByteReader& in) {
             InputsMessage read;
             return Read(in, read) && read.acknowledged == inputs.acknowledged && read.records.size() == 2 &&
                    read.records[1].tick == 51 && read.records[1].Bytes()[1] == 7;
         }},
        {"voice", Encode(DataMessage{MessageType::VoiceData, data}),
         [data](ByteReader& in) {
             DataMessage read;
             // The limit of 3 equals the data's length, so a message exactly at the limit must be
             // accepted. Data carries no length of its own, so a shortened message is caught by
             // comparing the contents.
             return Read(in, MessageType::VoiceData, 3, read) && std::ranges::equal(read.data, data);
         }},
    };
}

TEST(SessionProtocol, EachMessageReadsBackAsWrittenAndNothingShortOrLongerReads) {
    for (const Written& each : EachMessage()) {
        // Starts at 1 because the type byte must be there for ReadType. The last size is one byte
        // too long, with a zero at the end.
        for (std::size_t size = 1; size <= each.bytes.size() + 1; ++size) {
            std::vector<std::uint8_t> bytes = each.bytes;
            bytes.resize(size, 0);
            ByteReader in(bytes);
            MessageType type{};
            ASSERT_TRUE(ReadType(in, type)) << each.name;
            EXPECT_EQ(static_cast<std::uint8_t>(type), each.bytes[0]) << each.name;
            // Reading back must succeed at the full size and fail at every other one.
            EXPECT_EQ(each.readsBack(in), size == each.bytes.size()) << each.name << " of " << size << " bytes";
        }
    }
}

// Numbers here take seven bits a byte, low bits first, with the high bit set while more follow:
// 1200 is 0xB0 0x09, since 0x30 + 9 * 128 = 1200. Players are written doubled, so player 3 is 6.
// The join's 64-bit value and the call's words have fixed width, lowest byte first.
TEST(SessionProtocol, EachMessageKeepsTheBytesThatPeersAlreadySpeak) {
    using Bytes = std::vector<std::uint8_t>;
    const Bytes voice{7};
    const struct {
        const char* name;
        Bytes written, expected;
    } messages[] = {
        {"join",
         Encode(JoinMessage{"ab", "1", 0x0807060504030201ULL}),
         {1, 2, 'a', 'b', 1, '1', 1, 2, 3, 4, 5, 6, 7, 8}},
        {"welcome", Encode(WelcomeMessage{PlayerRef{3}, 1200}), {2, 6, 0xB0, 0x09}},
        {"refuse", Encode(RefuseMessage{ShutdownReason::GameIsFull}), {3, 10}},
        {"call to the host",
         Encode(CallToHostMessage{{NetworkId{9}, 2}, 3, PlayerRef{4}, 77, {0x04030201}}),
         {6, 9, 2, 3, 8, 77, 1, 1, 2, 3, 4}},
        {"call", Encode(CallMessage{PlayerRef{2}, 200, {NetworkId{5}, 1}, 3, {}}), {6, 4, 0xC8, 0x01, 5, 1, 3, 0}},
        {"voice", Encode(DataMessage{MessageType::VoiceData, voice}), {10, 7}},
    };
    for (const auto& each : messages) EXPECT_EQ(each.written, each.expected) << each.name;
}

TEST(SessionProtocol, RefusesWhatNoFairPeerWrites) {
    // True only if the type byte reads and the body does not, so an unreadable type cannot count
    // as a refusal. The message argument just selects which Read is called.
    const auto refused = [](std::vector<std::uint8_t> bytes, auto message) {
        ByteReader in(bytes);
        MessageType type{};
        return ReadType(in, type) && !Read(in, message);
    };
    EXPECT_TRUE(refused(Encode(WelcomeMessage{PlayerRef{1}, 5}), WelcomeMessage{})) << "the host's own player";
    // The count is the first value past the last valid reason.
    EXPECT_TRUE(refused({static_cast<std::uint8_t>(MessageType::Refuse), kShutdownReasonCount}, RefuseMessage{}));
    EXPECT_TRUE(refused(Encode(CallToHostMessage{{NetworkId{1}, 0}, 0, {}, 1, {}}), CallToHostMessage{})) << "call 0";
    EXPECT_TRUE(refused(Encode(CallMessage{PlayerRef::None(), 1, {NetworkId{1}, 0}, 1, {}}), CallMessage{}))
        << "a call from nobody";
    std::vector<std::uint8_t> tooManyWords = Encode(CallMessage{PlayerRef{2}, 1, {NetworkId{1}, 0}, 1, {}});
    // The last byte was the word count, 0. The two bytes 0x81 0x20 now give 1 + 32 * 128 = 4097.
    tooManyWords.back() = 0x81;  // A count of 4097 words, with room for them.
    tooManyWords.push_back(0x20);
    // Four bytes for each word, so the refusal cannot come from the message being too short.
    tooManyWords.resize(tooManyWords.size() + 4 * 4097);
    EXPECT_TRUE(refused(tooManyWords, CallMessage{}));
    DataMessage data;
    const std::vector<std::uint8_t> large(11);
    // Skips the type byte, which leaves 10 bytes of data against a limit of 9.
    ByteReader in(std::span(large).subspan(1));
    EXPECT_FALSE(Read(in, MessageType::UnreliableData, 9, data)) << "more than the limit";
}

}  // namespace
}  // namespace engine::net::detail
