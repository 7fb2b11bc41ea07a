/*
 * Checks what peers exchange, from single values turned into words, through text and tick timers,
 * down to bytes written and read in order. Much of the input is what a faulty peer could send,
 * such as NaN, a length above the capacity or a count above the bytes left, and the code must give
 * a usable value or refuse. The tests share no state. Expected words and sizes are spelt out, so a
 * change to the stored form shows up here.
 */
#include "engine/net/words.h"

#include <cmath>
#include <limits>

#include <gmock/gmock.h>

#include "engine/net/internal/bytes.h"
#include "engine/net/network_input.h"
#include "engine/net/types.h"

namespace engine::net {
namespace {

// Values are stored in thousandths, rounded to the nearest: 1.2344 is 1234.4, so 1234. A finite
// value out of range stops at the end of std::int32_t, while NaN and the infinities give 0.
TEST(Quantise, RoundsAsThePeersDoAndSaturates) {
    constexpr float kHuge = 1e12F;
    const struct {
        float value;
        std::int32_t stored;
    } cases[] = {
        {0, 0},
        {0.0005F, 1},
        {-0.0005F, -1},
        {0.0004F, 0},
        {1.2344F, 1234},
        {-1.2344F, -1234},
        {0.0015F, 1},  // 1.4999999 in single precision, so not 2
        {0.0025F, 2},
        {1, 1000},
        {kHuge, std::numeric_limits<std::int32_t>::max()},
        {-kHuge, std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 0},
        {-std::numeric_limits<float>::infinity(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Quantise(c.value), c.stored) << c.value;
    EXPECT_FLOAT_EQ(Dequantise(1234), 1.234F);
}

TEST(WordCodec, ReadsWhatAPeerSentSafely) {
    std::array<Word, 4> words{};
    WordCodec<float>::Write(words, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(WordCodec<float>::Read(words), 0);
    WordCodec<float>::Write(words, -2.5F);
    EXPECT_EQ(WordCodec<float>::Read(words), -2.5F);

    WordCodec<Vec3>::Write(words, {1.2344F, -0.0005F, 7});
    // The y of -0.0005 is half a thousandth, which rounds away from zero to -1.
    EXPECT_EQ(static_cast<std::int32_t>(words[1]), -1);
    const Vec3 position = WordCodec<Vec3>::Read(words);
    EXPECT_FLOAT_EQ(position.x, 1.234F);
    EXPECT_FLOAT_EQ(position.z, 7);

    // A rotation comes back of unit length, and one of no length is none.
    WordCodec<Quat>::Write(words, Quat(2, 0, 2, 0));
    // The length of (2, 0, 2, 0) is the root of 8, so w and y come back as 2 / 2.828 = 0.707.
    const Quat turned = WordCodec<Quat>::Read(words);
    EXPECT_NEAR(turned.w, std::sqrt(0.5F), 1e-6);
    EXPECT_NEAR(turned.y, std::sqrt(0.5F), 1e-6);
    words.fill(0);
    // Four zeros have no length to divide by, so they need an answer of their own, the default
    // rotation.
    EXPECT_EQ(WordCodec<Quat>::Read(words), Quat());
    words = {0x7fffffff, 0x80000000, 0x7fffffff, 0x80000000};
    const Quat extreme = WordCodec<Quat>::Read(words);
    EXPECT_NEAR(Dot(extreme, extreme), 1, 1e-5);
}

// The target is the current tick plus seconds times rate, rounded up: 0.11 s at 30 ticks a second
// is 3.3, so 4 ticks. A negative time or NaN ends at the current tick, and a rate of 0 gives a
// timer that does not run.
TEST(TickTimer, CountsWholeTicksRoundedUp) {
    EXPECT_EQ(TickTimer::FromSeconds(100, 30, 0.1F).target, 103);  // not 104 from the float's error
    EXPECT_EQ(TickTimer::FromSeconds(100, 30, 0.11F).target, 104);
    EXPECT_EQ(TickTimer::FromSeconds(100, 60, 2).target, 220);
    EXPECT_EQ(TickTimer::FromSeconds(100, 30, -1).target, 100);
    EXPECT_EQ(TickTimer::FromSeconds(100, 30, std::numeric_limits<float>::quiet_NaN()).target, 100);
    EXPECT_EQ(TickTimer::FromSeconds(100, 30, 1e30F).target, std::numeric_limits<Tick>::max());
    EXPECT_FALSE(TickTimer::FromSeconds(100, 0, 1).IsRunning());

    // Half a second at 20 ticks a second is 10 ticks, so the target is 20. The timer has expired
    // on that tick itself, and afterwards the time left stays at 0 instead of going negative.
    const TickTimer timer = TickTimer::FromSeconds(10, 20, 0.5F);
    EXPECT_FLOAT_EQ(timer.RemainingTime(10, 20), 0.5F);
    EXPECT_FLOAT_EQ(timer.RemainingTime(19, 20), 0.05F);
    EXPECT_FALSE(timer.Expired(19));
    EXPECT_TRUE(timer.Expired(20));
    EXPECT_EQ(timer.RemainingTime(25, 20), 0);
    EXPECT_TRUE(TickTimer::None().ExpiredOrNotRunning(5));
    EXPECT_EQ(TickTimer::None().RemainingTime(5, 20), 0);
}

// The first word holds the length and each character takes one word after it, so a capacity of 32
// needs 33 words and the eighth character is in words[8].
TEST(NetworkString, HoldsTextAsCharactersCutAtItsCapacity) {
    const NetworkString<32> name("Zoë 果物 🍉");
    EXPECT_EQ(name.Length(), 8);
    EXPECT_EQ(name.words[0], 8);
    EXPECT_EQ(name.words[8], 0x1f349);
    EXPECT_EQ(name.ToString(), "Zoë 果物 🍉");
    static_assert(NetworkString<32>::kWords == 33);

    // Cut by characters, never inside one.
    const NetworkString<4> cut("ab果物🍉");
    EXPECT_EQ(cut.Length(), 4);
    EXPECT_EQ(cut.ToString(), "ab果物");
    EXPECT_EQ(NetworkString<4>("").ToString(), "");

    // Whatever a peer stored reads within the capacity, and as valid text.
    NetworkString<4> damaged;
    damaged.words = {99, 'o', 0xd800, 0x110000, 'k'};
    // The stored length of 99 is cut to the capacity, or a read would run past the words. A lone
    // surrogate and a number above 0x10ffff are no characters, so each becomes U+FFFD.
    EXPECT_EQ(damaged.Length(), 4);
    EXPECT_EQ(damaged.ToString(), "o\uFFFD\uFFFDk");
}

TEST(NetworkString, ReplacesInvalidUtf8WithoutReadingPastIt) {
    const struct {
        std::string_view utf8;
        std::u32string characters;
    } cases[] = {
        {"a\xff"
         "b",
         U"a\uFFFDb"},
        {"\xc3", U"\uFFFD"},                                // cut short at the end
        {"\xe6\x9e", U"\uFFFD"},                            // a longer one cut short is still one
        {"\xc0\xaf", U"\uFFFD\uFFFD"},                      // overlong
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xe6x", U"\uFFFDx"},
    };
    // A sequence that starts well and breaks off gives one replacement for all its bytes, so e6 9e
    // gives one; c0 af gives one for each byte. The byte that breaks a sequence is read afresh, so
    // the x after e6 survives.
    for (const auto& c : cases) {
        const NetworkString<8> text(c.utf8);
        ASSERT_EQ(text.Length(), static_cast<int>(c.characters.size())) << c.utf8;
        for (std::size_t i = 0; i < c.characters.size(); ++i) EXPECT_EQ(text.words[1 + i], c.characters[i]) << c.utf8;
    }
}

TEST(NetworkString, CachesAHashOfItsCharacters) {
    const NetworkString<8, true> apple("apple"), pear("pear"), again("apple");
    // One word of length, eight of characters and one of hash make 10, which puts the hash in
    // words[9].
    static_assert(NetworkString<8, true>::kWords == 10);
    EXPECT_EQ(apple.words[9], again.words[9]);
    EXPECT_NE(apple.words[9], pear.words[9]);
    EXPECT_NE(apple.words[9], 0);
    EXPECT_EQ(apple, again);
}

TEST(ShutdownReason, HasItsNameAndUnknownOutsideTheList) {
    EXPECT_EQ(NameOf(ShutdownReason::Ok), "Ok");
    EXPECT_EQ(NameOf(ShutdownReason::GameIsFull), "GameIsFull");
    EXPECT_EQ(NameOf(ShutdownReason::ConnectionRefused), "ConnectionRefused");
    EXPECT_EQ(NameOf(static_cast<ShutdownReason>(20)), "Unknown");
    EXPECT_EQ(NameOf(static_cast<ShutdownReason>(-1)), "Unknown");
}

TEST(NetworkInput, HoldsUpToItsLimit) {
    NetworkInput input;
    EXPECT_FALSE(input.IsSet());
    const std::array<std::uint8_t, 3> bytes{1, 2, 3};
    EXPECT_TRUE(input.Set(bytes));
    EXPECT_TRUE(input.IsSet());
    EXPECT_THAT(input.Bytes(), testing::ElementsAre(1, 2, 3));
    const std::vector<std::uint8_t> tooMany(kMaxInputBytes + 1);
    // A refused Set keeps the earlier bytes and does not cut the new ones to fit.
    EXPECT_FALSE(input.Set(tooMany));
    EXPECT_THAT(input.Bytes(), testing::ElementsAre(1, 2, 3));
    input.Clear();
    EXPECT_FALSE(input.IsSet());
    EXPECT_TRUE(input.Bytes().empty());
}

TEST(Bytes, ReadsBackWhatWasWritten) {
    detail::ByteWriter out;
    out.U8(7);
    out.U16(0xbeef);
    out.U32(0xdeadbeef);
    out.U64(0x0123456789abcdef);
    out.F32(-1.5F);
    for (std::uint32_t v : {0u, 127u, 128u, 16384u, 0xffffffffu}) out.VarU32(v);
    for (std::int32_t v : {0, -1, 1, -64, 64, std::numeric_limits<std::int32_t>::min()}) out.VarI32(v);
    out.Text("fruit");
    // Each byte of a variable-length number carries 7 bits: 127 takes one, 128 two, 16384 three
    // and the full 32 bits five. Signed numbers are short on both sides of zero, as -64 takes one
    // byte and 64 two. The text adds a length byte to its five letters.
    EXPECT_EQ(out.Size(), 1 + 2 + 4 + 8 + 4 + (1 + 1 + 2 + 3 + 5) + (1 + 1 + 1 + 1 + 2 + 5) + 6);

    detail::ByteReader in(out.View());
    std::uint8_t u8 = 0;
    std::uint16_t u16 = 0;
    std::uint32_t u32 = 0;
    std::uint64_t u64 = 0;
    float f = 0;
    ASSERT_TRUE(in.U8(u8) && in.U16(u16) && in.U32(u32) && in.U64(u64) && in.F32(f));
    EXPECT_EQ(u8, 7);
    EXPECT_EQ(u16, 0xbeef);
    EXPECT_EQ(u32, 0xdeadbeef);
    EXPECT_EQ(u64, 0x0123456789abcdef);
    EXPECT_EQ(f, -1.5F);
    for (std::uint32_t v : {0u, 127u, 128u, 16384u, 0xffffffffu}) {
        ASSERT_TRUE(in.VarU32(u32));
        EXPECT_EQ(u32, v);
    }
    for (std::int32_t v : {0, -1, 1, -64, 64, std::numeric_limits<std::int32_t>::min()}) {
        std::int32_t read = 0;
        ASSERT_TRUE(in.VarI32(read));
        EXPECT_EQ(read, v);
    }
    std::string text;
    ASSERT_TRUE(in.Text(text, 5));
    EXPECT_EQ(text, "fruit");
    EXPECT_TRUE(in.AtEnd());
}

TEST(Bytes, AFailedReadSpendsTheReader) {
    using Bytes = std::vector<std::uint8_t>;
    // Returns true when the read fails, and then also checks that the reader gives nothing more,
    // even if bytes were left.
    const auto fails = [](const Bytes& bytes, auto read) {
        detail::ByteReader in(bytes);
        const bool ok = read(in);
        if (!ok) {
            std::uint8_t after = 0;
            EXPECT_FALSE(in.U8(after)) << "a spent reader read again";
            EXPECT_FALSE(in.Ok());
            EXPECT_EQ(in.Remaining(), 0);
        }
        return !ok;
    };
    std::uint32_t u32 = 0;
    float f = 0;
    std::string text;
    std::span<const std::uint8_t> span;
    EXPECT_TRUE(fails({1, 2, 3}, [&](auto& in) { return in.U32(u32); }));
    EXPECT_TRUE(fails({0x00, 0x00, 0xc0, 0x7f}, [&](auto& in) { return in.F32(f); }));             // NaN
    EXPECT_TRUE(fails({0x80, 0x80}, [&](auto& in) { return in.VarU32(u32); }));                    // cut short
    // Four bytes bring 28 bits, which leaves 4 for the fifth: 0x1f has five and is refused, while
    // 0x0f in the last case gives the largest number.
    EXPECT_TRUE(fails({0xff, 0xff, 0xff, 0xff, 0x1f}, [&](auto& in) { return in.VarU32(u32); }));  // over 32 bits
    EXPECT_TRUE(fails({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, [&](auto& in) { return in.VarU32(u32); }));
    EXPECT_TRUE(fails({6, 'a', 'b'}, [&](auto& in) { return in.Text(text, 100); }));     // past the end
    EXPECT_TRUE(fails({3, 'a', 'b', 'c'}, [&](auto& in) { return in.Text(text, 2); }));  // above the limit
    EXPECT_TRUE(fails({5}, [&](auto& in) { return in.Bytes(6, span); }));
    EXPECT_TRUE(fails({9, 1, 2, 3, 4}, [&](auto& in) { return in.Count(u32, 100, 1); }));  // more than is left
    EXPECT_TRUE(fails({3, 1, 2, 3, 4, 5, 6}, [&](auto& in) { return in.Count(u32, 2, 1); }));
    // Three items of at least 2 bytes need just the 6 bytes left, so this count passes; the 9
    // items of 1 byte above cannot fit in 4.
    EXPECT_FALSE(fails({3, 1, 2, 3, 4, 5, 6}, [&](auto& in) { return in.Count(u32, 3, 2); }));
    EXPECT_FALSE(fails({0xff, 0xff, 0xff, 0xff, 0x0f}, [&](auto& in) { return in.VarU32(u32); }));
}

}  // namespace
}  // namespace engine::net
