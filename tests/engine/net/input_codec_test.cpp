#include "engine/net/internal/input_codec.h"

#include <cmath>
#include <limits>

#include <gmock/gmock.h>

#include "engine/math/random.h"

namespace engine::net::detail {
namespace {

using Bytes = std::vector<std::uint8_t>;

/// Ticks from 100 of a player's 196-byte record: the head, the hands and the feet move a few millimetres a tick, while
/// the buttons, finger curls and selections stay as they were.
std::vector<InputRecord> Inputs(int count) {
    std::vector<InputRecord> records(count);
    RandomSource random(3);
    std::array<float, 49> fields{};
    for (float& value : fields) value = random.Range(-1.5F, 1.5F);
    const int moving[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 27, 28, 29, 30, 31, 32, 33, 45, 46, 47};
    for (int i = 0; i < count; ++i) {
        InputRecord& record = records[i];
        record.tick = 100 + i;
        record.viewFrom = record.tick - 4;
        record.viewTo = record.tick - 3;
        record.viewAlpha = i % 3 == 0 ? 0.25F : 0.5F;
        for (int field : moving) fields[field] += random.Range(-0.004F, 0.004F);
        record.size = sizeof fields;
        std::memcpy(record.bytes.data(), fields.data(), sizeof fields);
    }
    return records;
}

Bytes Encode(std::span<const InputRecord> records) {
    ByteWriter out;
    EncodeInputs(records, out);
    return out.Data();
}

bool Decode(std::span<const std::uint8_t> bytes, std::vector<InputRecord>& out) {
    ByteReader in(bytes);
    return DecodeInputs(in, out);
}

void ExpectSame(const std::vector<InputRecord>& decoded, std::span<const InputRecord> records) {
    ASSERT_EQ(decoded.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(decoded[i].tick, records[i].tick) << i;
        EXPECT_EQ(decoded[i].viewFrom, records[i].viewFrom) << i;
        EXPECT_EQ(decoded[i].viewTo, records[i].viewTo) << i;
        EXPECT_EQ(decoded[i].viewAlpha, records[i].viewAlpha) << i;
        EXPECT_THAT(decoded[i].Bytes(), testing::ElementsAreArray(records[i].Bytes())) << i;
    }
}

TEST(InputCodec, RestoresTheBytesExactly) {
    std::vector<InputRecord> records = Inputs(8);
    records[2].size = 10;   // shorter
    records[3].size = 0;    // empty
    records[4].size = 196;  // longer again: what the empty one had counts as nothing
    records[5].bytes[195] ^= 0x80;
    records[6].viewFrom = 0;
    records[6].viewTo = 0;
    records[7].size = kMaxInputBytes;
    records[7].bytes.fill(0xff);
    std::vector<InputRecord> decoded;
    ASSERT_TRUE(Decode(Encode(records), decoded));
    ExpectSame(decoded, records);
    // Bytes past a record's size are its own business.
    records[2].bytes[100] ^= 1;
    EXPECT_TRUE(Decode(Encode(records), decoded));
    EXPECT_THAT(decoded[3].Bytes(), testing::IsEmpty());
    ASSERT_TRUE(Decode(Encode({}), decoded));
    EXPECT_TRUE(decoded.empty());

    // After a jump of the clock: ticks that skip come back as they were, and one that goes back is left out.
    std::vector<InputRecord> jumped = Inputs(5);
    jumped[2].tick = 150;
    jumped[3].tick = 149;
    jumped[4].tick = 151;
    ASSERT_TRUE(Decode(Encode(jumped), decoded));
    const InputRecord kept[] = {jumped[0], jumped[1], jumped[2], jumped[4]};
    ExpectSame(decoded, kept);
}

TEST(InputCodec, SendsOnlyWhatChanged) {
    std::vector<InputRecord> records = Inputs(2);
    records[1] = records[0];
    records[1].tick += 1;
    records[1].viewFrom += 1;
    records[1].viewTo += 1;
    const std::size_t one = Encode(std::span(records).first(1)).size();
    EXPECT_EQ(Encode(records).size(), one + 2) << "the same input again: flags and no runs";
    records[1].bytes[8] ^= 1;
    records[1].bytes[12] ^= 1;
    EXPECT_EQ(Encode(records).size(), one + 2 + 4) << "a skip, a length, and two small words";
    // The first costs its raw size and a few bytes; each after it, about half its raw size when the player moves.
    const std::size_t first = Encode(Inputs(1)).size();
    EXPECT_LE(first, 196 + 16);
    for (int count : {2, 5, 9}) {
        EXPECT_LT(Encode(Inputs(count)).size() - first, (count - 1) * 196 * 55 / 100) << count << " records";
    }
}

TEST(InputCodec, TheFirstRecordMayBeWrittenAgainstOneThatTheReceiverHas) {
    const std::vector<InputRecord> records = Inputs(12);
    const std::span<const InputRecord> known = std::span(records).first(8);
    const std::span<const InputRecord> sent = std::span(records).subspan(9);
    ByteWriter out;
    EncodeInputs(sent, out, &records[6]);
    std::vector<InputRecord> decoded;
    ByteReader in(out.View());
    ASSERT_TRUE(DecodeInputs(in, decoded, known));
    ExpectSame(decoded, sent);
    // The first costs what moved since, not its whole size: what stays as it was goes for nothing.
    EXPECT_LT(out.Size() + 80, Encode(sent).size());

    // A record that the receiver lacks is told apart from bytes that do not parse.
    bool missing = false;
    ByteReader again(out.View());
    EXPECT_FALSE(DecodeInputs(again, decoded, known.first(6), &missing));
    EXPECT_TRUE(missing);
    missing = false;
    std::vector<std::uint8_t> cut = out.Data();
    cut.pop_back();
    ByteReader broken(cut);
    EXPECT_FALSE(DecodeInputs(broken, decoded, known, &missing));
    EXPECT_FALSE(missing);
    // One that is not before the first record is not written against.
    ByteWriter plain;
    EncodeInputs(sent, plain, &records[10]);
    EXPECT_EQ(plain.Data(), Encode(sent));
}

TEST(InputCodec, WordsThatGoOnAsTheyWentCostLittle) {
    // A pose moving smoothly, and numbers that step evenly: after two records each further one is foretold.
    std::vector<InputRecord> records(8);
    for (int i = 0; i < 8; ++i) {
        InputRecord& record = records[i];
        record.tick = 50 + i;
        record.viewFrom = record.tick - 3;
        record.viewTo = record.tick - 2;
        std::array<float, 12> pose{};
        for (int f = 0; f < 12; ++f)
            pose[f] = 1.2f + 0.3f * std::sin(0.1f * static_cast<float>(i) + static_cast<float>(f));
        const std::array<std::int32_t, 4> steps{7 * i, -3 * i, 1000 + 250 * i, 4};
        record.size = sizeof pose + sizeof steps;
        std::memcpy(record.bytes.data(), pose.data(), sizeof pose);
        std::memcpy(record.bytes.data() + sizeof pose, steps.data(), sizeof steps);
    }
    std::vector<InputRecord> decoded;
    ASSERT_TRUE(Decode(Encode(records), decoded));
    ExpectSame(decoded, records);
    // Numbers that step evenly cost nothing after the first two: a flags byte and no runs.
    std::vector<InputRecord> counters = records;
    for (InputRecord& record : counters) {
        std::memmove(record.bytes.data(), record.bytes.data() + 48, 16);
        record.size = 16;
    }
    EXPECT_EQ(Encode(counters).size(), Encode(std::span(counters).first(2)).size() + 6 * 2);

    // Ticks that do not step evenly are not foretold, and are read back all the same.
    for (int i = 3; i < 8; ++i) records[i].tick += i * (i - 1) / 2;
    ASSERT_TRUE(Decode(Encode(records), decoded));
    ExpectSame(decoded, records);
}

TEST(InputCodec, RefusesWhatDoesNotFit) {
    const std::vector<InputRecord> records = Inputs(3);
    const Bytes good = Encode(records);
    std::vector<InputRecord> out;
    ASSERT_TRUE(Decode(good, out));
    for (std::size_t length = 0; length < good.size(); ++length) {
        EXPECT_FALSE(Decode(std::span(good).first(length), out)) << length << " bytes";
    }

    const auto byHand = [](auto&& write) {
        ByteWriter out;
        write(out);
        return out.Data();
    };
    const struct {
        const char* fault;
        Bytes bytes;
    } cases[] = {
        {"bytes left over",
         [&] {
             Bytes bytes = good;
             bytes.push_back(0);
             return bytes;
         }()},
        {"more records than a datagram takes", Encode(Inputs(kMaxInputsPerDatagram + 1))},
        {"a first tick of none",
         byHand([](ByteWriter& out) { out.VarU32(1), out.VarU32(0), out.U8(0), out.VarU32(0); })},
        {"ticks past the last", byHand([](ByteWriter& out) {
             out.VarU32(2), out.VarU32(std::numeric_limits<Tick>::max());
             out.U8(0), out.VarU32(0), out.U8(0), out.VarU32(0);
         })},
        {"a first record after another",
         byHand([](ByteWriter& out) { out.VarU32(1), out.VarU32(5), out.U8(8), out.VarU32(0), out.VarU32(0); })},
        {"a size above the limit", byHand([](ByteWriter& out) {
             out.VarU32(1), out.VarU32(5), out.U8(2), out.VarU32(kMaxInputBytes + 1), out.VarU32(0);
         })},
        {"a run past the end", byHand([](ByteWriter& out) {
             out.VarU32(1), out.VarU32(5), out.U8(2), out.VarU32(4), out.VarU32(1), out.VarU32(3), out.VarU32(1);
             out.U8(1), out.U8(2);
         })},
        {"a blend above 1", byHand([](ByteWriter& out) {
             out.VarU32(1), out.VarU32(5), out.U8(1), out.VarI32(1), out.VarI32(0), out.F32(1.5F), out.VarU32(0);
         })},
        {"a blend that is not a number", byHand([](ByteWriter& out) {
             out.VarU32(1), out.VarU32(5), out.U8(1), out.VarI32(1), out.VarI32(0);
             out.F32(std::numeric_limits<float>::quiet_NaN()), out.VarU32(0);
         })},
        {"an unknown flag", byHand([](ByteWriter& out) { out.VarU32(1), out.VarU32(5), out.U8(8), out.VarU32(0); })},
        {"a record foretold by fewer than two", byHand([](ByteWriter& out) {
             out.VarU32(2), out.VarU32(5), out.U8(0), out.VarU32(0), out.U8(32), out.VarU32(0);
         })},
        {"a record that nobody has",
         byHand([](ByteWriter& out) { out.VarU32(1), out.VarU32(5), out.U8(16), out.VarU32(0); })},
        {"a second record against one that the receiver has", byHand([](ByteWriter& out) {
             out.VarU32(2), out.VarU32(5), out.U8(0), out.VarU32(0), out.U8(16), out.VarU32(0), out.VarU32(0);
         })},
    };
    for (const auto& c : cases) EXPECT_FALSE(Decode(c.bytes, out)) << c.fault;

    // A blend that a peer would refuse is sent within bounds.
    std::vector<InputRecord> wild = records;
    wild[1].viewAlpha = std::numeric_limits<float>::quiet_NaN();
    wild[2].viewAlpha = 7;
    ASSERT_TRUE(Decode(Encode(wild), out));
    EXPECT_EQ(out[1].viewAlpha, 0);
    EXPECT_EQ(out[2].viewAlpha, 1);
}

TEST(InputCodec, SurvivesCorruptedBytes) {
    const Bytes good = Encode(Inputs(6));
    RandomSource random(9);
    for (int round = 0; round < 5000; ++round) {
        Bytes bytes = good;
        for (int flips = 1 + random.Index(3); flips > 0; --flips) {
            bytes[random.Index(bytes.size())] = static_cast<std::uint8_t>(random.Index(256));
        }
        std::vector<InputRecord> out;
        if (!Decode(bytes, out)) continue;
        ASSERT_LE(out.size(), kMaxInputsPerDatagram);
        for (const InputRecord& record : out) {
            ASSERT_LE(record.size, kMaxInputBytes);
            ASSERT_TRUE(record.viewAlpha >= 0 && record.viewAlpha <= 1);
        }
    }
}

}  // namespace
}  // namespace engine::net::detail
