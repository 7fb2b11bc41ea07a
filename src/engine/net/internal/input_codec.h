#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/net/internal/bytes.h"
#include "engine/net/network_input.h"

namespace engine::net::detail {

/// The most input records that one datagram carries.
inline constexpr std::uint32_t kMaxInputsPerDatagram = 64;

/// Writes records of consecutive ticks, oldest first, each as its bytes XOR-ed with the record before it (the first
/// against nothing), four at a time, with runs that did not change skipped: the bytes come back exactly as they were.
/// The ticks after the first are not written: the records must be one tick apart.
void EncodeInputs(std::span<const InputRecord> records, ByteWriter& out);

/// Reads what `EncodeInputs` wrote. False when anything is out of bounds: more than `kMaxInputsPerDatagram` records,
/// a size above `kMaxInputBytes`, a run past a record's end, a first tick of 0 or ticks past the largest, a view blend
/// outside 0 to 1 or not finite, or bytes left over.
bool DecodeInputs(ByteReader& in, std::vector<InputRecord>& out);

}  // namespace engine::net::detail
