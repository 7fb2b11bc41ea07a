#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/net/internal/bytes.h"
#include "engine/net/network_input.h"

namespace engine::net::detail {

/// The most input records that one datagram carries.
inline constexpr std::uint32_t kMaxInputsPerDatagram = 64;

/// Writes records oldest first, each as its bytes XOR-ed with the record before it (the first against nothing, or
/// against `known`, a record of an earlier tick that the receiver has), four at a time, with runs that did not change
/// skipped: the bytes come back exactly as they were. A tick costs nothing when it follows the one before; a record
/// whose tick is 0 or not after the one before is left out.
void EncodeInputs(std::span<const InputRecord> records, ByteWriter& out, const InputRecord* known = nullptr);

/// Reads what `EncodeInputs` wrote, against the record of `known` (by tick, ascending) that it names. False when
/// anything is out of bounds: more than `kMaxInputsPerDatagram` records, a size above `kMaxInputBytes`, a run past a
/// record's end, a first tick of 0 or ticks past the largest, a view blend outside 0 to 1 or not finite, or bytes left
/// over; and, setting `missingBaseline`, when the record that it was written against is not among `known`. The ticks
/// that it gives rise.
bool DecodeInputs(ByteReader& in, std::vector<InputRecord>& out, std::span<const InputRecord> known = {},
                  bool* missingBaseline = nullptr);

}  // namespace engine::net::detail
