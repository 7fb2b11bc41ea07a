#include "engine/net/internal/input_codec.h"

#include <algorithm>
#include <bit>
#include <limits>

// The bytes of a run of input records: their count and, when there are any, the tick of the first. Then per record a
// flags byte (bit 0: the view follows, as the ticks before the record's own and the blend; bit 1: the size follows;
// bit 2: the XORs are four bytes each instead of variable-length; bit 3: the record is more than a tick after the one
// before, and how many ticks more less two follows), and runs of its
// bytes, taken as little-endian 32-bit words, XOR-ed with the record before: a count, then per run the words skipped
// since the last, the length less one, and that many XORs as variable-length integers. The first record is taken
// against an empty one that looked at its own tick, or, with bit 4 of its flags, against a record that the receiver
// already has: how many ticks before the first that one is, less one, follows the flags. With bit 5, a record after
// two at the same step of ticks holds, instead of XORs, the differences (zig-zag) of its words from what those two
// foretell: each word going on as it went, as a pose moving smoothly does.

namespace engine::net::detail {
namespace {

constexpr std::uint8_t kViewFollows = 1 << 0;
constexpr std::uint8_t kSizeFollows = 1 << 1;
constexpr std::uint8_t kFixedWords = 1 << 2;
constexpr std::uint8_t kTicksLater = 1 << 3;
constexpr std::uint8_t kAgainstKnown = 1 << 4;
constexpr std::uint8_t kForetold = 1 << 5;
constexpr std::uint8_t kKnownFlags =
    kViewFollows | kSizeFollows | kFixedWords | kTicksLater | kAgainstKnown | kForetold;

struct View {
    std::int32_t fromBefore = 0;
    std::int32_t toBefore = 0;
    std::uint32_t alphaBits = 0;
    bool operator==(const View&) const = default;
};

std::int32_t Before(Tick tick, Tick other) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(tick) - static_cast<std::uint32_t>(other));
}
Tick Undo(Tick tick, std::int32_t before) {
    return static_cast<Tick>(static_cast<std::uint32_t>(tick) - static_cast<std::uint32_t>(before));
}

/// A blend outside 0 to 1, which the host would refuse with every input around it, goes as the nearer end, NaN as 0.
View ViewOf(const InputRecord& record) {
    const float alpha = record.viewAlpha >= 0 ? std::min(record.viewAlpha, 1.0f) : 0.0f;
    return {Before(record.tick, record.viewFrom), Before(record.tick, record.viewTo),
            std::bit_cast<std::uint32_t>(alpha)};
}

/// A record's bytes as little-endian 32-bit words, the last one padded with zeros; none for no record. A float that
/// moves a little keeps its sign and exponent in the high bits, so that its XOR with the word before is a small number.
struct RecordWords {
    std::array<std::uint32_t, kMaxInputBytes / 4> words{};
    std::size_t count = 0;

    explicit RecordWords(const InputRecord* record) {
        if (!record) return;
        const std::size_t size = std::min<std::size_t>(record->size, kMaxInputBytes);
        count = (size + 3) / 4;
        for (std::size_t i = 0; i < size; ++i) words[i / 4] |= std::uint32_t{record->bytes[i]} << (i % 4 * 8);
    }
    std::uint32_t operator[](std::size_t i) const { return i < count ? words[i] : 0; }
};

/// Calls `run(begin, end)` for each stretch of words that differ, taking in a single unchanged word between two: a
/// zero in a run costs a byte, a new run at least two.
template <class F>
void ForEachRun(const RecordWords& record, const RecordWords& before, F&& run) {
    const std::size_t n = record.count;
    const auto changed = [&](std::size_t i) { return record[i] != before[i]; };
    ForEachChangedRun(n, changed, run);
}

std::size_t VarU32Size(std::uint32_t value) {
    std::size_t size = 1;
    for (; value >= 0x80; value >>= 7) ++size;
    return size;
}

/// How a record's changed words are written.
enum class Coding : std::uint8_t {
    Xor,        ///< XOR-ed with the record before, variable-length.
    FixedXor,   ///< The same, four bytes each: against nothing, or after a jump, that is less than five.
    Predicted,  ///< The difference (zig-zag) from what the two records before foretell: each word going on as it went.
};

std::uint32_t ZigZag(std::uint32_t difference) {
    const auto value = static_cast<std::int32_t>(difference);
    return (static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31);
}
std::uint32_t UnZigZag(std::uint32_t code) { return (code >> 1) ^ (0u - (code & 1)); }

/// What the two records before foretell of each word: as much again as it changed between them.
RecordWords Foretold(const RecordWords& before, const RecordWords& beforeBefore) {
    RecordWords foretold(nullptr);
    foretold.count = foretold.words.size();
    for (std::size_t i = 0; i < foretold.count; ++i) foretold.words[i] = 2 * before[i] - beforeBefore[i];
    return foretold;
}

std::uint32_t Code(Coding coding, std::uint32_t word, std::uint32_t base) {
    return coding == Coding::Predicted ? ZigZag(word - base) : word ^ base;
}

/// The bytes of a record's runs written against `base` that way.
std::size_t RunsSize(const RecordWords& words, const RecordWords& base, Coding coding) {
    std::size_t size = 0, runs = 0, last = 0;
    ForEachRun(words, base, [&](std::size_t begin, std::size_t end) {
        ++runs;
        size += VarU32Size(static_cast<std::uint32_t>(begin - last)) +
                VarU32Size(static_cast<std::uint32_t>(end - begin - 1));
        for (std::size_t i = begin; i < end; ++i) {
            size += coding == Coding::FixedXor ? 4 : VarU32Size(Code(coding, words[i], base[i]));
        }
        last = end;
    });
    return size + VarU32Size(static_cast<std::uint32_t>(runs));
}

/// `first`: the tick is written already, and `before`, if any, is a record that the receiver has. `beforeBefore` is the
/// record before `before` in the same run of records, if any.
void WriteRecord(ByteWriter& out, const InputRecord& record, const InputRecord* before, const InputRecord* beforeBefore,
                 bool first) {
    const View view = ViewOf(record);
    const View previous = before ? ViewOf(*before) : View{};
    const std::uint16_t size = std::min<std::uint16_t>(record.size, kMaxInputBytes);
    const std::uint16_t previousSize = before ? std::min<std::uint16_t>(before->size, kMaxInputBytes) : 0;
    const RecordWords words(&record), last(before);
    Coding coding =
        RunsSize(words, last, Coding::FixedXor) < RunsSize(words, last, Coding::Xor) ? Coding::FixedXor : Coding::Xor;
    const bool canForetell = !first && beforeBefore && before->tick - beforeBefore->tick == record.tick - before->tick;
    const RecordWords foretold = canForetell ? Foretold(last, RecordWords(beforeBefore)) : RecordWords(nullptr);
    if (canForetell && RunsSize(words, foretold, Coding::Predicted) < RunsSize(words, last, coding)) {
        coding = Coding::Predicted;
    }
    const RecordWords& base = coding == Coding::Predicted ? foretold : last;
    const std::int64_t ticksLater = before && !first ? std::int64_t{record.tick} - before->tick : 1;
    out.U8((view != previous ? kViewFollows : 0) | (size != previousSize ? kSizeFollows : 0) |
           (coding == Coding::FixedXor ? kFixedWords : 0) | (ticksLater != 1 ? kTicksLater : 0) |
           (first && before ? kAgainstKnown : 0) | (coding == Coding::Predicted ? kForetold : 0));
    if (ticksLater != 1) out.VarU32(static_cast<std::uint32_t>(ticksLater - 2));
    if (first && before) out.VarU32(static_cast<std::uint32_t>(record.tick - before->tick - 1));
    if (view != previous) {
        out.VarI32(view.fromBefore);
        out.VarI32(view.toBefore);
        out.U32(view.alphaBits);
    }
    if (size != previousSize) out.VarU32(size);
    std::uint32_t runs = 0;
    ForEachRun(words, base, [&](std::size_t, std::size_t) { ++runs; });
    out.VarU32(runs);
    std::size_t at = 0;
    ForEachRun(words, base, [&](std::size_t begin, std::size_t end) {
        out.VarU32(static_cast<std::uint32_t>(begin - at));
        out.VarU32(static_cast<std::uint32_t>(end - begin - 1));
        for (std::size_t i = begin; i < end; ++i) {
            coding == Coding::FixedXor ? out.U32(words[i] ^ base[i]) : out.VarU32(Code(coding, words[i], base[i]));
        }
        at = end;
    });
}

/// `record.tick` holds the first tick, for the first record, which may name one of `known` to be read against.
bool ReadRecord(ByteReader& in, InputRecord& record, const InputRecord* before, const InputRecord* beforeBefore,
                std::span<const InputRecord> known, bool* missingBaseline) {
    std::uint8_t flags = 0;
    if (!in.U8(flags) || (flags & ~kKnownFlags) != 0) return false;
    if ((flags & kAgainstKnown) && before) return false;
    if ((flags & kForetold) && (!beforeBefore || (flags & kFixedWords))) return false;
    if (flags & kAgainstKnown) {
        std::uint32_t backLessOne = 0;
        if ((flags & kTicksLater) || !in.VarU32(backLessOne)) return false;
        const std::int64_t tick = std::int64_t{record.tick} - backLessOne - 1;
        const auto found = std::ranges::lower_bound(known, tick, {}, &InputRecord::tick);
        if (tick < 1 || found == known.end() || found->tick != tick) {
            if (missingBaseline && tick >= 1) *missingBaseline = true;
            return false;
        }
        before = &*found;
    } else if (before) {
        std::uint32_t moreLessTwo = 0;
        if ((flags & kTicksLater) && !in.VarU32(moreLessTwo)) return false;
        const std::int64_t tick = std::int64_t{before->tick} + ((flags & kTicksLater) ? moreLessTwo + 2 : 1);
        if (tick > std::numeric_limits<Tick>::max()) return false;
        record.tick = static_cast<Tick>(tick);
    } else if (flags & kTicksLater) {
        return false;
    }
    if ((flags & kForetold) && record.tick - before->tick != before->tick - beforeBefore->tick) return false;
    View view = before ? ViewOf(*before) : View{};
    if (flags & kViewFollows) {
        if (!in.VarI32(view.fromBefore) || !in.VarI32(view.toBefore) || !in.U32(view.alphaBits)) return false;
    }
    const float alpha = std::bit_cast<float>(view.alphaBits);
    if (!(alpha >= 0 && alpha <= 1)) return false;  // NaN fails too
    record.viewFrom = Undo(record.tick, view.fromBefore);
    record.viewTo = Undo(record.tick, view.toBefore);
    record.viewAlpha = alpha;
    std::uint32_t size = before ? before->size : 0;
    if ((flags & kSizeFollows) && !in.VarU32(size)) return false;
    if (size > kMaxInputBytes) return false;
    record.size = static_cast<std::uint16_t>(size);

    const bool foretold = (flags & kForetold) != 0;
    RecordWords words = foretold ? Foretold(RecordWords(before), RecordWords(beforeBefore)) : RecordWords(before);
    words.count = (size + 3) / 4;
    for (std::size_t i = words.count; i < words.words.size(); ++i) words.words[i] = 0;
    std::uint32_t runs = 0;
    if (!in.Count(runs, static_cast<std::uint32_t>(words.count), 3)) return false;  // a skip, a length, a word
    std::uint64_t at = 0;
    for (std::uint32_t run = 0; run < runs; ++run) {
        std::uint32_t skip = 0, lengthLessOne = 0;
        if (!in.VarU32(skip) || !in.VarU32(lengthLessOne)) return false;
        at += skip;
        const std::uint64_t end = at + lengthLessOne + 1;
        if (end > words.count) return false;
        for (; at < end; ++at) {
            std::uint32_t change = 0;
            if (!((flags & kFixedWords) ? in.U32(change) : in.VarU32(change))) return false;
            if (foretold) {
                words.words[at] += UnZigZag(change);
            } else {
                words.words[at] ^= change;
            }
        }
    }
    for (std::size_t i = 0; i < size; ++i)
        record.bytes[i] = static_cast<std::uint8_t>(words.words[i / 4] >> (i % 4 * 8));
    return true;
}

}  // namespace

/// Ticks must rise for the ticks that are not written to be known: a record that is not after the one before is left
/// out, and so is one of no tick.
void EncodeInputs(std::span<const InputRecord> records, ByteWriter& out, const InputRecord* known) {
    const auto kept = [](const InputRecord& record, const InputRecord* before) {
        return record.tick >= 1 && (!before || record.tick > before->tick);
    };
    std::uint32_t count = 0;
    const InputRecord* before = nullptr;
    for (const InputRecord& record : records) {
        if (kept(record, before)) ++count, before = &record;
    }
    out.VarU32(count);
    before = nullptr;
    const InputRecord* beforeBefore = nullptr;
    for (const InputRecord& record : records) {
        if (!kept(record, before)) continue;
        if (!before) {
            out.VarU32(static_cast<std::uint32_t>(record.tick));
            const bool useKnown = known && known->tick >= 1 && known->tick < record.tick;
            WriteRecord(out, record, useKnown ? known : nullptr, nullptr, true);
        } else {
            WriteRecord(out, record, before, beforeBefore, false);
        }
        beforeBefore = before;
        before = &record;
    }
}

bool DecodeInputs(ByteReader& in, std::vector<InputRecord>& out, std::span<const InputRecord> known,
                  bool* missingBaseline) {
    out.clear();
    std::uint32_t count = 0;
    if (!in.Count(count, kMaxInputsPerDatagram, 2)) return false;  // a flags byte and a run count at least
    if (count == 0) return in.AtEnd();
    std::uint32_t first = 0;
    if (!in.VarU32(first) || first < 1 || first > static_cast<std::uint32_t>(std::numeric_limits<Tick>::max())) {
        return false;
    }
    out.resize(count);
    out[0].tick = static_cast<Tick>(first);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!ReadRecord(in, out[i], i > 0 ? &out[i - 1] : nullptr, i > 1 ? &out[i - 2] : nullptr, known,
                        missingBaseline)) {
            return false;
        }
    }
    return in.AtEnd();
}

}  // namespace engine::net::detail
