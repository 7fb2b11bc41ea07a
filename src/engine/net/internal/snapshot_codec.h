#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/net/internal/bytes.h"
#include "engine/net/types.h"
#include "engine/net/words.h"

namespace engine::net::detail {

/// One networked object as a snapshot holds it.
struct ObjectState {
    NetworkId id;
    std::int32_t templateIndex = -1;  ///< In the configuration's list; -1 for a scene object.
    PlayerRef inputAuthority;
    Tick spawnTick = 0;
    bool despawned = false;  ///< Gone on the host; `words` are its final state.
    Vec3 spawnPosition{};    ///< Where it was spawned, for the provider of a peer that first sees it.
    Quat spawnRotation{1, 0, 0, 0};
    std::vector<Word> words;

    bool operator==(const ObjectState&) const = default;
};

/// A player of the session, and the object that stands for it.
struct PlayerState {
    PlayerRef player;
    NetworkId playerObject;
    bool operator==(const PlayerState&) const = default;
};

/// The host's state at one tick, as one client is sent it.
struct Snapshot {
    Tick tick = 0;
    /// For the receiving client: the newest tick of its input that the host has, and by how many ticks that input came
    /// before the host needed it (negative: that many too late).
    Tick inputAck = 0;
    std::int32_t inputSlack = 0;
    std::vector<PlayerState> players;  ///< By player.
    std::vector<ObjectState> objects;  ///< By id, ascending, each once.

    bool operator==(const Snapshot&) const = default;
};

/// The limits that a decoder holds a peer to.
struct SnapshotLimits {
    std::uint32_t maxObjects = 4096;
    std::uint32_t maxWordsPerObject = 8192;
    /// Of all objects together: what a decoded snapshot may take of memory, whatever the few bytes it came in.
    std::uint64_t maxTotalWords = 1u << 20;
    std::uint32_t maxPlayers = 64;
    std::int32_t templateCount = 0;  ///< Template indexes must be below it.
};

/// The bytes that one object's entry took in an encoded snapshot.
struct SnapshotEntrySize {
    NetworkId id;
    std::int32_t templateIndex = -1;
    std::uint32_t bytes = 0;
};

/// Writes `current` as the changes from `baseline` (everything, without one): per object that both have, the words
/// that differ as variable-length differences (not the spawn pose, which stays the baseline's); new objects in full; a
/// mark for each object that the baseline has and `current` does not. Deterministic: the same inputs give the same
/// bytes. With `sizes`, adds each entry's bytes there. With `trend`, an older snapshot that the receiver has too, an
/// object whose words alone changed may be written against where they were going from the trend's to the baseline's,
/// when that is shorter.
void EncodeSnapshot(const Snapshot& current, const Snapshot* baseline, ByteWriter& out,
                    std::vector<SnapshotEntrySize>* sizes = nullptr, const Snapshot* trend = nullptr);

/// The tick of the baseline that an encoded snapshot was made against, 0 for none, and its own tick (and that of the
/// trend, 0 for none), read without decoding the rest. False when even that does not parse.
bool PeekSnapshot(std::span<const std::uint8_t> bytes, Tick& tick, Tick& baselineTick, Tick* trendTick = nullptr);

/// Reads an encoded snapshot against the baseline and the trend it names, which the caller looked up by `PeekSnapshot`.
/// False, with `out` unspecified, when anything is out of bounds: a count, an index, an id out of order, a word count
/// that differs from the baseline's, a template outside the list, or bytes left over.
bool DecodeSnapshot(std::span<const std::uint8_t> bytes, const Snapshot* baseline, const SnapshotLimits& limits,
                    Snapshot& out, const Snapshot* trend = nullptr);

}  // namespace engine::net::detail
