#include "engine/net/internal/snapshot_codec.h"

#include <cmath>
#include <limits>

// The bytes of a snapshot:
//   header   flags (bit 0: against a baseline; bit 1: the players are the baseline's; bit 2: with a trend), the tick,
//            then with a baseline the tick minus the baseline's tick, and with a trend the baseline's tick minus the
//            trend's; the tick minus the input acknowledged; the input slack
//   players  unless they are the baseline's: a count, then per player its step from the one before and its object
//   objects  a count of entries, in id order; each starts with (id step << 3 | kind), or kind 7 and then the step and
//            the kind, for a step too long for that
//            gone     the baseline's object is no longer there
//            words    only words changed: runs
//            trend    the same, against where the words were going: from the trend's snapshot to the baseline's,
//                     carried on as far again for each tick as they went (by integers, towards zero)
//            changed  a mask of what follows: the despawned flag, the input authority, the template, the spawn tick,
//                     runs; never the spawn pose, for the receiver keeps the one that it first had
//            new      a mask (despawned, has a position, has a rotation), the template, the input authority, the tick
//                     minus the spawn tick, the position and the rotation if any, the word count, runs against zeros
//   runs     a count, then per run the words skipped since the last, the length less one, and the differences
//            (zig-zag) of that many words
// Every number is a variable-length integer, except the flags, the masks and the floats of a pose.

namespace engine::net::detail {
namespace {

constexpr std::uint8_t kAgainstBaseline = 1 << 0;
constexpr std::uint8_t kPlayersAsBaseline = 1 << 1;
constexpr std::uint8_t kWithTrend = 1 << 2;

enum Kind : std::uint32_t { kGone = 0, kWordsOnly = 1, kChanged = 2, kNew = 3, kTrendWords = 4, kLongStep = 7 };
constexpr std::uint32_t kLastKind = kTrendWords;
constexpr std::uint32_t kLongestShortStep = (1u << 29) - 1;

constexpr std::uint8_t kDespawned = 1 << 0;
// Of a changed object.
constexpr std::uint8_t kAuthority = 1 << 1;
constexpr std::uint8_t kTemplate = 1 << 2;
constexpr std::uint8_t kSpawnTick = 1 << 3;
constexpr std::uint8_t kHasRuns = 1 << 5;
constexpr std::uint8_t kChangedMask = kDespawned | kAuthority | kTemplate | kSpawnTick | kHasRuns;
// Of a new object.
constexpr std::uint8_t kHasPosition = 1 << 1;
constexpr std::uint8_t kHasRotation = 1 << 2;
constexpr std::uint8_t kNewMask = 0x07;

/// Differences between ticks, wrapping, so that any two ticks come back exactly.
std::int32_t Before(Tick tick, Tick other) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(tick) - static_cast<std::uint32_t>(other));
}
Tick Undo(Tick tick, std::int32_t before) {
    return static_cast<Tick>(static_cast<std::uint32_t>(tick) - static_cast<std::uint32_t>(before));
}

/// A float that a peer's reader refuses goes as 0, so that one bad value cannot make every snapshot unreadable.
void WriteFloat(ByteWriter& out, float value) { out.F32(std::isfinite(value) ? value : 0.0f); }

void WritePose(ByteWriter& out, const ObjectState& object, bool position, bool rotation) {
    if (position) {
        for (int i = 0; i < 3; ++i) WriteFloat(out, object.spawnPosition[i]);
    }
    if (rotation) {
        for (float value :
             {object.spawnRotation.w, object.spawnRotation.x, object.spawnRotation.y, object.spawnRotation.z})
            WriteFloat(out, value);
    }
}

bool ReadPose(ByteReader& in, ObjectState& object, bool position, bool rotation) {
    if (position &&
        !(in.F32(object.spawnPosition.x) && in.F32(object.spawnPosition.y) && in.F32(object.spawnPosition.z))) {
        return false;
    }
    if (rotation && !(in.F32(object.spawnRotation.w) && in.F32(object.spawnRotation.x) &&
                      in.F32(object.spawnRotation.y) && in.F32(object.spawnRotation.z))) {
        return false;
    }
    return true;
}

/// Calls `run(begin, end)` for each stretch of changed words, taking in a single unchanged word between two changed
/// ones: a difference of 0 costs one byte, a new run at least two.
template <class F>
void ForEachRun(std::span<const Word> words, std::span<const Word> base, F&& run) {
    const std::size_t n = words.size();
    const auto changed = [&](std::size_t i) { return words[i] != (base.empty() ? 0 : base[i]); };
    ForEachChangedRun(n, changed, run);
}

/// `base` empty stands for zeros.
void WriteRuns(ByteWriter& out, std::span<const Word> words, std::span<const Word> base) {
    std::uint32_t count = 0;
    ForEachRun(words, base, [&](std::size_t, std::size_t) { ++count; });
    out.VarU32(count);
    std::size_t last = 0;
    ForEachRun(words, base, [&](std::size_t begin, std::size_t end) {
        out.VarU32(static_cast<std::uint32_t>(begin - last));
        out.VarU32(static_cast<std::uint32_t>(end - begin - 1));
        for (std::size_t i = begin; i < end; ++i) {
            out.VarI32(static_cast<std::int32_t>(words[i] - (base.empty() ? 0 : base[i])));
        }
        last = end;
    });
}

std::size_t VarSize(std::uint32_t value) {
    std::size_t size = 1;
    for (; value >= 0x80; value >>= 7) ++size;
    return size;
}

/// What `WriteRuns` would write.
std::size_t RunsSize(std::span<const Word> words, std::span<const Word> base) {
    std::size_t size = 0, count = 0, last = 0;
    ForEachRun(words, base, [&](std::size_t begin, std::size_t end) {
        ++count;
        size +=
            VarSize(static_cast<std::uint32_t>(begin - last)) + VarSize(static_cast<std::uint32_t>(end - begin - 1));
        for (std::size_t i = begin; i < end; ++i) {
            const auto difference = static_cast<std::int32_t>(words[i] - base[i]);
            size +=
                VarSize((static_cast<std::uint32_t>(difference) << 1) ^ static_cast<std::uint32_t>(difference >> 31));
        }
        last = end;
    });
    return size + VarSize(static_cast<std::uint32_t>(count));
}

/// Where an object's words were going: each as far again for every tick `ahead` as it went over the `behind` ticks from
/// `trend` to `base`.
void Foretell(std::span<const Word> base, std::span<const Word> trend, std::int64_t ahead, std::int64_t behind,
              std::vector<Word>& out) {
    out.resize(base.size());
    for (std::size_t i = 0; i < base.size(); ++i) {
        const std::int64_t went = static_cast<std::int32_t>(base[i] - trend[i]);
        out[i] = base[i] + static_cast<Word>(went * ahead / behind);
    }
}

/// The object of `id` in `snapshot` with `count` words, if it has one.
const ObjectState* FindObject(const Snapshot* snapshot, NetworkId id, std::size_t count) {
    if (!snapshot) return nullptr;
    const auto found = std::ranges::lower_bound(snapshot->objects, id, {}, &ObjectState::id);
    if (found == snapshot->objects.end() || found->id != id || found->words.size() != count) return nullptr;
    return &*found;
}

/// Applies runs to `words`, which hold what they were written against.
bool ReadRuns(ByteReader& in, std::span<Word> words) {
    std::uint32_t count = 0;
    // A run is at least three bytes: a skip, a length and one difference.
    if (!in.Count(count, static_cast<std::uint32_t>(words.size()), 3)) return false;
    std::uint64_t at = 0;
    for (std::uint32_t run = 0; run < count; ++run) {
        std::uint32_t skip = 0, lengthLessOne = 0;
        if (!in.VarU32(skip) || !in.VarU32(lengthLessOne)) return false;
        at += skip;
        const std::uint64_t end = at + lengthLessOne + 1;
        if (end > words.size()) return false;
        for (; at < end; ++at) {
            std::int32_t difference = 0;
            if (!in.VarI32(difference)) return false;
            words[at] += static_cast<Word>(difference);
        }
    }
    return true;
}

void WriteEntryHeader(ByteWriter& out, std::uint32_t step, Kind kind) {
    if (step <= kLongestShortStep) {
        out.VarU32(step << 3 | kind);
    } else {
        out.VarU32(kLongStep);
        out.VarU32(step);
        out.U8(static_cast<std::uint8_t>(kind));
    }
}

void WriteNew(ByteWriter& out, const ObjectState& object, Tick tick) {
    const bool position = object.spawnPosition != Vec3(0);
    const bool rotation = object.spawnRotation != Quat(1, 0, 0, 0);
    out.U8(static_cast<std::uint8_t>((object.despawned ? kDespawned : 0) | (position ? kHasPosition : 0) |
                                     (rotation ? kHasRotation : 0)));
    out.VarI32(object.templateIndex);
    out.VarI32(object.inputAuthority.raw);
    out.VarI32(Before(tick, object.spawnTick));
    WritePose(out, object, position, rotation);
    out.VarU32(static_cast<std::uint32_t>(object.words.size()));
    WriteRuns(out, object.words, {});
}

/// What an entry may be written against beside the baseline: where the words were going since the trend's tick.
struct Trend {
    const Snapshot* snapshot = nullptr;
    std::int64_t ahead = 0;      ///< Ticks from the baseline to the snapshot written.
    std::int64_t behind = 0;     ///< Ticks from the trend to the baseline.
    std::vector<Word> foretold;  ///< Scratch.
};

/// Writes the entry of an object that the baseline has too, unless nothing changed.
void WriteChange(ByteWriter& out, std::uint32_t step, const ObjectState& object, const ObjectState& before, Tick tick,
                 Trend& trend) {
    if (object.words.size() != before.words.size()) {
        WriteEntryHeader(out, step, kNew);
        WriteNew(out, object, tick);
        return;
    }
    const bool words = object.words != before.words;
    std::uint8_t fields = 0;
    if (object.inputAuthority != before.inputAuthority) fields |= kAuthority;
    if (object.templateIndex != before.templateIndex) fields |= kTemplate;
    if (object.spawnTick != before.spawnTick) fields |= kSpawnTick;
    // The pose of an object that the receiver has is not sent again: it made the object there, and the words say where
    // the object is since. A moving object's pose would take 29 bytes of every entry.
    if (fields == 0 && object.despawned == before.despawned) {
        if (!words) return;  // unchanged
        if (const ObjectState* older = FindObject(trend.snapshot, object.id, before.words.size())) {
            Foretell(before.words, older->words, trend.ahead, trend.behind, trend.foretold);
            if (RunsSize(object.words, trend.foretold) < RunsSize(object.words, before.words)) {
                WriteEntryHeader(out, step, kTrendWords);
                WriteRuns(out, object.words, trend.foretold);
                return;
            }
        }
        WriteEntryHeader(out, step, kWordsOnly);
    } else {
        const std::uint8_t mask = fields | (object.despawned ? kDespawned : 0) | (words ? kHasRuns : 0);
        WriteEntryHeader(out, step, kChanged);
        out.U8(mask);
        if (mask & kAuthority) out.VarI32(object.inputAuthority.raw);
        if (mask & kTemplate) out.VarI32(object.templateIndex);
        if (mask & kSpawnTick) out.VarI32(Before(tick, object.spawnTick));
    }
    if (words) WriteRuns(out, object.words, before.words);
}

void WritePlayers(ByteWriter& out, const std::vector<PlayerState>& players) {
    out.VarU32(static_cast<std::uint32_t>(players.size()));
    std::int32_t last = 0;
    for (const PlayerState& player : players) {
        out.VarU32(static_cast<std::uint32_t>(player.player.raw) - static_cast<std::uint32_t>(last));
        out.VarU32(player.playerObject.raw);
        last = player.player.raw;
    }
}

bool ReadPlayers(ByteReader& in, const SnapshotLimits& limits, std::vector<PlayerState>& players) {
    std::uint32_t count = 0;
    if (!in.Count(count, limits.maxPlayers, 2)) return false;
    players.resize(count);
    std::int64_t last = 0;
    for (PlayerState& player : players) {
        std::uint32_t step = 0;
        if (!in.VarU32(step) || !in.VarU32(player.playerObject.raw)) return false;
        const std::int64_t raw = last + step;
        if (step == 0 || raw > std::numeric_limits<std::int32_t>::max()) return false;
        player.player.raw = static_cast<std::int32_t>(raw);
        last = raw;
    }
    return true;
}

struct Header {
    std::uint8_t flags = 0;
    Tick tick = 0;
    Tick baselineTick = 0;
    Tick trendTick = 0;
};

bool ReadHeader(ByteReader& in, Header& header) {
    std::uint32_t tick = 0;
    if (!in.U8(header.flags) || !in.VarU32(tick)) return false;
    if ((header.flags & ~(kAgainstBaseline | kPlayersAsBaseline | kWithTrend)) != 0) return false;
    if (tick > static_cast<std::uint32_t>(std::numeric_limits<Tick>::max())) return false;
    header.tick = static_cast<Tick>(tick);
    header.baselineTick = 0;
    if (header.flags & kAgainstBaseline) {
        std::int32_t before = 0;
        if (!in.VarI32(before)) return false;
        const std::int64_t baselineTick = std::int64_t{header.tick} - before;
        if (baselineTick < 1 || baselineTick > std::numeric_limits<Tick>::max()) return false;
        header.baselineTick = static_cast<Tick>(baselineTick);
        header.trendTick = 0;
        if (header.flags & kWithTrend) {
            std::int32_t behind = 0;
            if (!in.VarI32(behind) || behind < 1 || behind >= header.baselineTick) return false;
            header.trendTick = header.baselineTick - behind;
        }
    } else if (header.flags & (kPlayersAsBaseline | kWithTrend)) {
        return false;
    }
    return true;
}

/// Reads the object of a new entry, checked against the limits; `words` is the count of the snapshot's words so far.
bool ReadNew(ByteReader& in, const SnapshotLimits& limits, Tick tick, std::uint64_t words, ObjectState& object) {
    std::uint8_t mask = 0;
    std::int32_t before = 0;
    std::uint32_t count = 0;
    if (!in.U8(mask) || (mask & ~kNewMask) != 0) return false;
    if (!in.VarI32(object.templateIndex) || !in.VarI32(object.inputAuthority.raw) || !in.VarI32(before)) return false;
    object.despawned = (mask & kDespawned) != 0;
    object.spawnTick = Undo(tick, before);
    if (!ReadPose(in, object, (mask & kHasPosition) != 0, (mask & kHasRotation) != 0)) return false;
    if (!in.VarU32(count) || count > limits.maxWordsPerObject || words + count > limits.maxTotalWords) return false;
    object.words.assign(count, 0);
    return ReadRuns(in, object.words);
}

bool ReadChange(ByteReader& in, Kind kind, Tick tick, ObjectState& object) {
    std::uint8_t mask = kHasRuns;
    if (kind == kChanged) {
        if (!in.U8(mask) || (mask & ~kChangedMask) != 0) return false;
        object.despawned = (mask & kDespawned) != 0;
        if ((mask & kAuthority) && !in.VarI32(object.inputAuthority.raw)) return false;
        if ((mask & kTemplate) && !in.VarI32(object.templateIndex)) return false;
        if (mask & kSpawnTick) {
            std::int32_t before = 0;
            if (!in.VarI32(before)) return false;
            object.spawnTick = Undo(tick, before);
        }
    }
    return (mask & kHasRuns) == 0 || ReadRuns(in, object.words);
}

bool IsValid(const ObjectState& object, const SnapshotLimits& limits) {
    return object.inputAuthority.raw >= 0 && object.spawnTick >= 0 &&
           (object.templateIndex == -1 || (object.templateIndex >= 0 && object.templateIndex < limits.templateCount));
}

}  // namespace

void EncodeSnapshot(const Snapshot& current, const Snapshot* baseline, ByteWriter& out,
                    std::vector<SnapshotEntrySize>* sizes, const Snapshot* trendSnapshot) {
    if (baseline && baseline->tick < 1) baseline = nullptr;  // a tick of 0 names no baseline: send it all
    if (!baseline || !trendSnapshot || trendSnapshot->tick < 1 || trendSnapshot->tick >= baseline->tick ||
        current.tick <= baseline->tick) {
        trendSnapshot = nullptr;
    }
    Trend trend;
    if (trendSnapshot) trend = {trendSnapshot, current.tick - baseline->tick, baseline->tick - trendSnapshot->tick, {}};
    const bool samePlayers = baseline && baseline->players == current.players;
    out.U8((baseline ? kAgainstBaseline : 0) | (samePlayers ? kPlayersAsBaseline : 0) |
           (trendSnapshot ? kWithTrend : 0));
    out.VarU32(static_cast<std::uint32_t>(current.tick));
    if (baseline) out.VarI32(Before(current.tick, baseline->tick));
    if (trendSnapshot) out.VarI32(Before(baseline->tick, trendSnapshot->tick));
    out.VarI32(Before(current.tick, current.inputAck));
    out.VarI32(current.inputSlack);
    if (!samePlayers) WritePlayers(out, current.players);

    // Entries in id order: the two lists are merged as they are both sorted. They are counted in a first pass.
    static const std::vector<ObjectState> kNone;
    const std::vector<ObjectState>& old = baseline ? baseline->objects : kNone;
    ByteWriter entries;
    std::uint32_t count = 0;
    NetworkId last;
    const auto note = [&](const ObjectState& object, std::size_t from) {
        if (sizes && entries.Size() != from) {
            sizes->push_back({object.id, object.templateIndex, static_cast<std::uint32_t>(entries.Size() - from)});
        }
    };
    const auto gone = [&](const ObjectState& object) {
        const std::size_t from = entries.Size();
        WriteEntryHeader(entries, object.id.raw - last.raw, kGone);
        last = object.id;
        ++count;
        note(object, from);
    };
    std::size_t b = 0;
    for (const ObjectState& object : current.objects) {
        for (; b < old.size() && old[b].id < object.id; ++b) gone(old[b]);
        const std::size_t from = entries.Size();
        if (b < old.size() && old[b].id == object.id) {
            WriteChange(entries, object.id.raw - last.raw, object, old[b], current.tick, trend);
            ++b;
        } else {
            WriteEntryHeader(entries, object.id.raw - last.raw, kNew);
            WriteNew(entries, object, current.tick);
        }
        if (entries.Size() != from) {
            last = object.id;
            ++count;
        }
        note(object, from);
    }
    for (; b < old.size(); ++b) gone(old[b]);
    out.VarU32(count);
    out.Bytes(entries.View());
}

bool PeekSnapshot(std::span<const std::uint8_t> bytes, Tick& tick, Tick& baselineTick, Tick* trendTick) {
    ByteReader in(bytes);
    Header header;
    if (!ReadHeader(in, header)) return false;
    tick = header.tick;
    baselineTick = header.baselineTick;
    if (trendTick) *trendTick = header.trendTick;
    return true;
}

bool DecodeSnapshot(std::span<const std::uint8_t> bytes, const Snapshot* baseline, const SnapshotLimits& limits,
                    Snapshot& out, const Snapshot* trendSnapshot) {
    out = {};
    ByteReader in(bytes);
    Header header;
    if (!ReadHeader(in, header)) return false;
    if (header.baselineTick != 0 && (!baseline || baseline->tick != header.baselineTick)) return false;
    if (header.baselineTick == 0) baseline = nullptr;
    if (header.trendTick != 0 && (!trendSnapshot || trendSnapshot->tick != header.trendTick)) return false;
    if (header.trendTick == 0) trendSnapshot = nullptr;
    if (trendSnapshot && header.tick <= header.baselineTick) return false;
    std::vector<Word> foretold;
    std::int32_t ackBefore = 0;
    if (!in.VarI32(ackBefore) || !in.VarI32(out.inputSlack)) return false;
    out.tick = header.tick;
    out.inputAck = Undo(header.tick, ackBefore);
    if (header.flags & kPlayersAsBaseline) {
        out.players = baseline->players;
    } else if (!ReadPlayers(in, limits, out.players)) {
        return false;
    }

    static const std::vector<ObjectState> kNone;
    const std::vector<ObjectState>& old = baseline ? baseline->objects : kNone;
    std::uint32_t count = 0;
    if (!in.Count(count, limits.maxObjects + static_cast<std::uint32_t>(old.size()), 1)) return false;
    std::uint64_t words = 0;
    std::size_t b = 0;
    const auto keep = [&](const ObjectState& object) {
        words += object.words.size();
        out.objects.push_back(object);
        return out.objects.size() <= limits.maxObjects && words <= limits.maxTotalWords;
    };
    std::uint64_t id = 0;
    for (std::uint32_t entry = 0; entry < count; ++entry) {
        std::uint32_t first = 0, step = 0;
        if (!in.VarU32(first)) return false;
        auto kind = static_cast<Kind>(first & 7);
        step = first >> 3;
        if (kind == kLongStep) {
            std::uint8_t longKind = 0;
            if (!in.VarU32(step) || !in.U8(longKind) || longKind > kLastKind) return false;
            kind = static_cast<Kind>(longKind);
        }
        id += step;
        if (step == 0 || id > std::numeric_limits<std::uint32_t>::max() || kind > kLastKind) return false;
        const NetworkId objectId{static_cast<std::uint32_t>(id)};
        for (; b < old.size() && old[b].id < objectId; ++b) {
            if (!keep(old[b])) return false;
        }
        const bool known = b < old.size() && old[b].id == objectId;
        if (kind == kNew) {
            ObjectState object;
            object.id = objectId;
            if (!ReadNew(in, limits, header.tick, words, object) || !IsValid(object, limits)) return false;
            if (!keep(object)) return false;
        } else {
            if (!known) return false;
            if (kind == kTrendWords) {
                const ObjectState* older = FindObject(trendSnapshot, objectId, old[b].words.size());
                if (!older) return false;
                ObjectState object = old[b];
                Foretell(object.words, older->words, header.tick - header.baselineTick,
                         header.baselineTick - header.trendTick, foretold);
                object.words = foretold;
                if (!ReadRuns(in, object.words) || !keep(object)) return false;
            } else if (kind != kGone) {
                ObjectState object = old[b];
                if (!ReadChange(in, kind, header.tick, object) || !IsValid(object, limits)) return false;
                if (!keep(object)) return false;
            }
        }
        if (known) ++b;
    }
    for (; b < old.size(); ++b) {
        if (!keep(old[b])) return false;
    }
    return in.AtEnd();
}

}  // namespace engine::net::detail
