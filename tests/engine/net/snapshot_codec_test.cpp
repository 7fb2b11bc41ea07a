/*
 * Encodes small hand-made snapshots, decodes them again and compares the result, the byte counts
 * and the refusals. Baseline() gives the state that the tests copy and then alter, and
 * ExpectRoundTrip() is the common path: encode, peek at the header, decode under Limits(),
 * compare. A snapshot can be written whole, against a baseline, or against a baseline and an older
 * trend, and the reader must hold the same ones that the writer used. The last two tests feed the
 * decoder damaged input and expect a refusal or a result that still keeps the limits and the order
 * of ids.
 */
#include "engine/net/internal/snapshot_codec.h"

#include <limits>

#include <gmock/gmock.h>

#include "engine/math/random.h"

namespace engine::net::detail {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds an object with a fixed spawn tick of 3 and no input authority set. Callers append objects
// in rising order of id, since the decoder refuses ids that are out of order or repeated.
ObjectState Object(std::uint32_t id, std::vector<Word> words, std::int32_t templateIndex = 0) {
    ObjectState object;
    object.id = {id};
    object.templateIndex = templateIndex;
    object.spawnTick = 3;
    object.words = std::move(words);
    return object;
}

/// A host's state at tick 10: a scene object, a player's hand-like object with a pose, and a prop.
Snapshot Baseline() {
    // Players (1, 3) and objects (1, 2, 3, 5) are in rising order, with a gap before 5 so that ids
    // are not simply counted up. The objects hold 4 + 40 + 3 + 2 = 49 words; RefusesWhatDoesNotFit
    // sets its limits just below these sizes, so a change here must be carried over there.
    Snapshot snapshot;
    snapshot.tick = 10;
    snapshot.inputAck = 9;
    snapshot.inputSlack = 2;
    snapshot.players = {{{1}, {2}}, {{3}, {5}}};
    snapshot.objects.push_back(Object(1, {7, 0, 0, 0}, -1));
    snapshot.objects.push_back(Object(2, std::vector<Word>(40, 0)));
    snapshot.objects[1].inputAuthority = {1};
    snapshot.objects[1].spawnPosition = {1.5F, 0, -2};
    snapshot.objects[1].spawnRotation = Quat(0, 0, 1, 0);
    snapshot.objects.push_back(Object(3, {1, 2, 3}));
    snapshot.objects.push_back(Object(5, {0xffffffff, 0x80000000}));
    for (int i = 0; i < 40; ++i) snapshot.objects[1].words[i] = static_cast<Word>(i * 1000);
    return snapshot;
}

// Leaves out the trend, so the bytes depend on the snapshot and the baseline alone. A null
// baseline writes the whole state.
Bytes Encode(const Snapshot& snapshot, const Snapshot* baseline) {
    ByteWriter out;
    EncodeSnapshot(snapshot, baseline, out);
    return out.Data();
}

// Four templates make 0 to 3 the valid indices, besides the -1 of a scene object. The tests use 3
// as the last one taken and 4 as the first one refused.
SnapshotLimits Limits() {
    SnapshotLimits limits;
    limits.templateCount = 4;
    return limits;
}

void ExpectRoundTrip(const Snapshot& current, const Snapshot* baseline) {
    const Bytes bytes = Encode(current, baseline);
    EXPECT_EQ(bytes, Encode(current, baseline)) << "the same state gives the same bytes";
    // The baseline tick starts at -1 so that the 0 expected for a snapshot without a baseline must
    // have been written by the peek.
    Tick tick = 0, baselineTick = -1;
    ASSERT_TRUE(PeekSnapshot(bytes, tick, baselineTick));
    EXPECT_EQ(tick, current.tick);
    EXPECT_EQ(baselineTick, baseline ? baseline->tick : 0);
    Snapshot decoded;
    ASSERT_TRUE(DecodeSnapshot(bytes, baseline, Limits(), decoded));
    EXPECT_EQ(decoded, current);
}

TEST(SnapshotCodec, WordsThatGoOnAsTheyWentAreWrittenAgainstTheirTrend) {
    // Object 2 moves steadily, by 3001 a word every two ticks and a little more or less; object 3 steps once and stays.
    Snapshot trend = Baseline();
    Snapshot baseline = Baseline();
    Snapshot current = Baseline();
    trend.tick = 6;
    baseline.tick = 8;
    for (int i = 0; i < 40; ++i) {
        // Ticks 6, 8 and 10 are evenly spaced, so a steady word takes the same step twice. Word 0
        // goes 0, 3001, 6001: going on in a line gives 6002, and the difference left to send is
        // -1. For the other words it is -1, 0 or 1 as well.
        baseline.objects[1].words[i] = trend.objects[1].words[i] + 3001 * (i + 1);
        current.objects[1].words[i] = baseline.objects[1].words[i] + 3001 * (i + 1) + (i % 3) - 1;
    }
    // Word 0 of object 3 goes 1, 9, 9. A straight line would give 17, so the codec must also get a
    // word right whose trend has stopped.
    baseline.objects[2].words[0] = 9;
    current.objects[2].words[0] = 9;
    // Here the trend and the baseline agree and only the current state differs, the reverse of the
    // case above.
    current.objects[3].words[1] = 5;
    current.objects.push_back(Object(6, {4}));  // new since the baseline
    ByteWriter out;
    EncodeSnapshot(current, &baseline, out, nullptr, &trend);
    Tick tick = 0, baselineTick = 0, trendTick = 0;
    ASSERT_TRUE(PeekSnapshot(out.View(), tick, baselineTick, &trendTick));
    // The header names the trend's tick, which lets the receiver look up the right snapshot before
    // it decodes.
    EXPECT_EQ(trendTick, 6);
    Snapshot decoded;
    ASSERT_TRUE(DecodeSnapshot(out.View(), &baseline, Limits(), decoded, &trend));
    EXPECT_EQ(decoded, current);
    // A difference of a few costs a byte, one of some thousands two or three.
    EXPECT_LT(out.Size() + 40, Encode(current, &baseline).size());
    EXPECT_FALSE(DecodeSnapshot(out.View(), &baseline, Limits(), decoded)) << "without the trend";
    EXPECT_FALSE(DecodeSnapshot(out.View(), &baseline, Limits(), decoded, &baseline)) << "another trend";

    // A trend that is not older than the baseline is not used, nor one for a snapshot that is not newer.
    for (const Snapshot* wrong : {&baseline, &current}) {
        ByteWriter plain;
        EncodeSnapshot(current, &baseline, plain, nullptr, wrong);
        // The bytes must equal those written with no trend at all, so such a snapshot can also be
        // read without one.
        EXPECT_EQ(plain.Data(), Encode(current, &baseline));
    }
}

TEST(SnapshotCodec, RoundTripsWithoutABaseline) {
    ExpectRoundTrip(Baseline(), nullptr);
    ExpectRoundTrip(Snapshot{}, nullptr);
    Snapshot despawned = Baseline();
    despawned.objects[2].despawned = true;
    // A despawned object may come without words, even when there is no baseline to tell what it
    // had.
    despawned.objects[2].words.clear();
    ExpectRoundTrip(despawned, nullptr);

    // A pose that is not a number goes as 0 rather than making the whole snapshot unreadable.
    Snapshot lost = Baseline();
    lost.objects[1].spawnPosition.y = std::numeric_limits<float>::quiet_NaN();
    Snapshot decoded;
    ASSERT_TRUE(DecodeSnapshot(Encode(lost, nullptr), nullptr, Limits(), decoded));
    // The baseline's y is 0 already, so the expected position is the unspoiled one.
    EXPECT_EQ(decoded.objects[1].spawnPosition, Vec3(1.5F, 0, -2));
}

// Each stage builds on the one before, so indices into `objects` shift as objects are erased and
// added. The first two stages go against the same baseline, the last one against the second
// stage's state.
TEST(SnapshotCodec, RoundTripsObjectsThatAppearChangeDespawnAndVanish) {
    const Snapshot baseline = Baseline();
    Snapshot current = baseline;
    current.tick = 14;
    current.inputAck = 13;
    current.inputSlack = -1;
    current.objects[1].words[0] += 5;     // moved a little
    current.objects[1].words[39] -= 3;    // and turned
    current.objects[2].despawned = true;  // its final state
    current.objects[2].words[1] = 9;
    // Index 3 is object 5. Once the two new objects are added, index 3 is object 6 and index 4 is
    // the one with the very large id.
    current.objects.erase(current.objects.begin() + 3);  // gone since
    current.objects.push_back(Object(6, {0, 0, 4, 0, 0}));
    current.objects.push_back(Object(0xfffffff0, {1}, 3));  // far past the last id
    ExpectRoundTrip(current, &baseline);

    // This stage changes what rarely changes in a known object: authority, spawn tick and the
    // number of words. Player 4 is added behind 1 and 3 to keep the players in order.
    current.players.push_back({{4}, {6}});
    current.objects[0].inputAuthority = {3};
    current.objects[0].spawnTick = 12;
    current.objects[1].words.push_back(1);  // another layout: sent anew
    current.objects[3].templateIndex = 2;
    ExpectRoundTrip(current, &baseline);

    // Where a known object now stands is its words' business: its pose stays the one that the receiver first had.
    Snapshot moved = current;
    moved.objects[0].spawnPosition = {0, 1, 0};
    moved.objects[0].spawnRotation = Quat(0, 1, 0, 0);
    Snapshot decoded;
    ASSERT_TRUE(DecodeSnapshot(Encode(moved, &baseline), &baseline, Limits(), decoded));
    // The decoded state equals `current`, not `moved`: a new spawn pose on an object that the
    // baseline has is not sent, and the equal bytes below confirm it.
    EXPECT_EQ(decoded, current);
    EXPECT_EQ(Encode(moved, &baseline), Encode(current, &baseline));

    Snapshot undone = current;  // a despawn can be taken back as well
    undone.tick = 20;
    undone.objects[2].despawned = false;
    ExpectRoundTrip(undone, &current);
}

TEST(SnapshotCodec, SpendsAByteOrTwoOnAWordThatMovesALittle) {
    const Snapshot baseline = Baseline();
    Snapshot still = baseline;
    still.tick = 11;
    // The cost of a snapshot in which only the tick differs. The sizes below are measured from it,
    // so they count only what a change adds.
    const std::size_t nothing = Encode(still, &baseline).size();
    EXPECT_LE(nothing, 7) << "header, no players, no entries";

    Snapshot moved = still;
    moved.objects[1].words[20] += static_cast<Word>(Quantise(0.004F));  // 4 mm
    // An entry header, a run count, a skip, a length, and a byte for the word.
    EXPECT_EQ(Encode(moved, &baseline).size(), nothing + 5);
    // Word 21 follows word 20 and joins its run, so only its own two bytes are added: 5 + 2 = 7.
    // The change is negative, which must not cost more than a positive one.
    moved.objects[1].words[21] -= static_cast<Word>(Quantise(0.2F));  // 20 cm the other way
    EXPECT_EQ(Encode(moved, &baseline).size(), nothing + 7);
    // Word 22 lies between and is unchanged. It costs one byte and word 23 another: 7 + 2 = 9.
    moved.objects[1].words[23] += 1;  // one word unchanged in between costs a byte, not a run
    EXPECT_EQ(Encode(moved, &baseline).size(), nothing + 9);

    // New objects are sent against zeros: their zero words cost nothing.
    Snapshot spawned = still;
    spawned.objects.push_back(Object(9, std::vector<Word>(500, 0)));
    spawned.objects.back().words[100] = 1;
    EXPECT_LE(Encode(spawned, &baseline).size(), nothing + 12);
}

TEST(SnapshotCodec, RefusesWhatDoesNotFit) {
    const Snapshot baseline = Baseline();
    Snapshot current = baseline;
    current.tick = 12;
    // Word 5 was 5000 in the baseline. The change must lie past the fourth word for the shortened
    // baseline below to be too short for it.
    current.objects[1].words[5] = 1;
    const Bytes good = Encode(current, &baseline);
    Snapshot out;
    ASSERT_TRUE(DecodeSnapshot(good, &baseline, Limits(), out));

    // Every proper prefix must be refused, the empty one included, so no cut can pass for a
    // shorter but complete snapshot.
    for (std::size_t length = 0; length < good.size(); ++length) {
        EXPECT_FALSE(DecodeSnapshot(std::span(good).first(length), &baseline, Limits(), out)) << length << " bytes";
    }

    Snapshot otherTick = baseline;
    otherTick.tick = 11;
    Snapshot lacking = baseline;  // the same tick, without the object that changed
    lacking.objects.erase(lacking.objects.begin() + 1);
    Snapshot shorter = baseline;  // the same tick, with fewer words than the change reaches
    shorter.objects[1].words.resize(4);
    EXPECT_FALSE(DecodeSnapshot(good, nullptr, Limits(), out)) << "no baseline";
    EXPECT_FALSE(DecodeSnapshot(good, &otherTick, Limits(), out)) << "another baseline";
    EXPECT_FALSE(DecodeSnapshot(good, &lacking, Limits(), out)) << "a change to an object it does not have";
    EXPECT_FALSE(DecodeSnapshot(good, &shorter, Limits(), out)) << "a change past the words";

    Bytes extra = good;
    extra.push_back(0);
    EXPECT_FALSE(DecodeSnapshot(extra, &baseline, Limits(), out)) << "bytes left over";
    Bytes flags = good;
    // The first byte holds the flags. Both the peek and the decoder must refuse a bit they do not
    // know.
    flags[0] |= 0x80;
    EXPECT_FALSE(DecodeSnapshot(flags, &baseline, Limits(), out)) << "an unknown flag";
    Tick tick = 0, baselineTick = 0;
    EXPECT_FALSE(PeekSnapshot(flags, tick, baselineTick));
    EXPECT_FALSE(PeekSnapshot({}, tick, baselineTick));

    // Each case either damages the snapshot or tightens a limit to one below what Baseline()
    // needs: 3 objects for 4, 39 words for 40, 48 words in all for 49, 1 player for 2. A null
    // `limit` keeps the usual limits.
    const struct {
        const char* fault;
        void (*damage)(Snapshot&);
        void (*limit)(SnapshotLimits&);
    } cases[] = {
        {"a template outside the list", [](Snapshot& s) { s.objects[2].templateIndex = 4; }, nullptr},
        {"a template below -1", [](Snapshot& s) { s.objects[2].templateIndex = -2; }, nullptr},
        {"a negative input authority", [](Snapshot& s) { s.objects[2].inputAuthority = {-3}; }, nullptr},
        {"a negative spawn tick", [](Snapshot& s) { s.objects[2].spawnTick = -1; }, nullptr},
        {"ids out of order", [](Snapshot& s) { std::swap(s.objects[1], s.objects[2]); }, nullptr},
        {"an id twice", [](Snapshot& s) { s.objects[2].id = s.objects[1].id; }, nullptr},
        {"an id of 0", [](Snapshot& s) { s.objects[0].id = {0}; }, nullptr},
        {"players out of order", [](Snapshot& s) { std::swap(s.players[0], s.players[1]); }, nullptr},
        {"a player of none", [](Snapshot& s) { s.players[0].player = {}; }, nullptr},
        {"too many objects", [](Snapshot&) {}, [](SnapshotLimits& l) { l.maxObjects = 3; }},
        {"too many words", [](Snapshot&) {}, [](SnapshotLimits& l) { l.maxWordsPerObject = 39; }},
        {"too many words in all", [](Snapshot&) {}, [](SnapshotLimits& l) { l.maxTotalWords = 48; }},
        {"too many players", [](Snapshot&) {}, [](SnapshotLimits& l) { l.maxPlayers = 1; }},
    };
    for (const auto& c : cases) {
        Snapshot damaged = baseline;
        c.damage(damaged);
        SnapshotLimits limits = Limits();
        if (c.limit) c.limit(limits);
        // Written without a baseline, so that each field goes out and the refusal cannot come from
        // a baseline that does not match.
        EXPECT_FALSE(DecodeSnapshot(Encode(damaged, nullptr), nullptr, limits, out)) << c.fault;
    }
}

TEST(SnapshotCodec, SurvivesCorruptedBytes) {
    const Snapshot baseline = Baseline();
    Snapshot current = baseline;
    current.tick = 13;
    current.objects[1].words[2] = 77;
    current.objects.push_back(Object(8, {4, 4, 4}));
    const Bytes good = Encode(current, &baseline);
    // The fixed seed gives the same 5,000 damaged inputs on each run, so a failure can be
    // repeated.
    RandomSource random(5);
    SnapshotLimits limits = Limits();
    limits.maxWordsPerObject = 64;
    for (int round = 0; round < 5000; ++round) {
        Bytes bytes = good;
        // One to three bytes are overwritten. A draw may hit the same place twice or put back the
        // same value, so some rounds stay undamaged and decode as usual.
        for (int flips = 1 + random.Index(3); flips > 0; --flips) {
            bytes[random.Index(bytes.size())] = static_cast<std::uint8_t>(random.Index(256));
        }
        Snapshot out;
        Tick tick = 0, baselineTick = 0;
        // Being refused is a fine outcome. Where the damage still reads as a snapshot, the result
        // must keep what later code relies on: the limits, valid ids, and ids that strictly rise.
        if (!PeekSnapshot(bytes, tick, baselineTick) || !DecodeSnapshot(bytes, &baseline, limits, out)) continue;
        ASSERT_LE(out.objects.size(), limits.maxObjects);
        for (std::size_t i = 0; i < out.objects.size(); ++i) {
            ASSERT_TRUE(out.objects[i].id.IsValid());
            if (i > 0) ASSERT_LT(out.objects[i - 1].id, out.objects[i].id);
            ASSERT_LE(out.objects[i].words.size(), 64);
        }
    }
}

}  // namespace
}  // namespace engine::net::detail
