/*
 * Wider numbers are made of narrower ones, low part first, so the bytes come out alike on any
 * machine. No types or names are written: the reader must ask for the same things in the order
 * they were written. Its reads all come down to `U8` and `Bytes`, which check what is left. A
 * failed read leaves the caller's value untouched.
 */
#include "engine/net/internal/bytes.h"

#include <bit>
#include <cmath>

namespace engine::net::detail {

void ByteWriter::U16(std::uint16_t value) {
    U8(static_cast<std::uint8_t>(value));
    U8(static_cast<std::uint8_t>(value >> 8));
}

void ByteWriter::U32(std::uint32_t value) {
    U16(static_cast<std::uint16_t>(value));
    U16(static_cast<std::uint16_t>(value >> 16));
}

void ByteWriter::U64(std::uint64_t value) {
    U32(static_cast<std::uint32_t>(value));
    U32(static_cast<std::uint32_t>(value >> 32));
}

void ByteWriter::F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }

void ByteWriter::VarU32(std::uint32_t value) {
    // The high bit says that more follows: 300 goes out as 0xAC, 0x02.
    while (value >= 0x80) {
        U8(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    U8(static_cast<std::uint8_t>(value));
}

void ByteWriter::VarI32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    // Folds the sign into the lowest bit: 0, -1, 1, -2 become 0, 1, 2, 3.
    VarU32(bits << 1 ^ (value < 0 ? 0xffffffffu : 0u));
}

void ByteWriter::Bytes(std::span<const std::uint8_t> bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

void ByteWriter::Text(std::string_view text) {
    VarU32(static_cast<std::uint32_t>(text.size()));
    Bytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool ByteReader::U8(std::uint8_t& value) {
    if (!m_ok || m_at >= m_bytes.size()) return Fail();
    value = m_bytes[m_at++];
    return true;
}

bool ByteReader::U16(std::uint16_t& value) {
    std::span<const std::uint8_t> b;
    if (!Bytes(2, b)) return false;
    value = static_cast<std::uint16_t>(b[0] | b[1] << 8);
    return true;
}

bool ByteReader::U32(std::uint32_t& value) {
    std::span<const std::uint8_t> b;
    if (!Bytes(4, b)) return false;
    value = std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
    return true;
}

bool ByteReader::U64(std::uint64_t& value) {
    std::uint32_t low = 0, high = 0;
    if (!U32(low) || !U32(high)) return false;
    value = std::uint64_t{high} << 32 | low;
    return true;
}

bool ByteReader::F32(float& value) {
    std::uint32_t bits = 0;
    if (!U32(bits)) return false;
    const float read = std::bit_cast<float>(bits);
    // The bytes were there, but an infinity or NaN still spends the reader, so no such value
    // reaches a caller.
    if (!std::isfinite(read)) return Fail();
    value = read;
    return true;
}

bool ByteReader::VarU32(std::uint32_t& value) {
    std::uint32_t result = 0;
    // Shifts of 0 to 28, hence five bytes at most.
    for (int shift = 0; shift < 35; shift += 7) {
        std::uint8_t byte = 0;
        if (!U8(byte)) return false;
        // The fifth byte holds the top four bits and nothing more.
        if (shift == 28 && byte > 0x0f) return Fail();
        result |= std::uint32_t{byte & 0x7fu} << shift;
        if ((byte & 0x80) == 0) {
            value = result;
            return true;
        }
    }
    return Fail();
}

bool ByteReader::VarI32(std::int32_t& value) {
    std::uint32_t bits = 0;
    if (!VarU32(bits)) return false;
    // Undoes the folding: an odd code flips all the bits, so 3 gives 1 and then -2.
    value = static_cast<std::int32_t>(bits >> 1 ^ (0u - (bits & 1)));
    return true;
}

bool ByteReader::Bytes(std::size_t count, std::span<const std::uint8_t>& bytes) {
    // Compares with what is left, as `m_at + count` could wrap round for a huge count. `m_at`
    // never passes the end, so the subtraction cannot.
    if (!m_ok || count > m_bytes.size() - m_at) return Fail();
    // A view, not a copy: it holds only as long as the input does.
    bytes = m_bytes.subspan(m_at, count);
    m_at += count;
    return true;
}

bool ByteReader::Text(std::string& text, std::size_t maxBytes) {
    std::uint32_t length = 0;
    if (!VarU32(length)) return false;
    // Both this limit and the input's end are checked before the text is assigned, so a false
    // length allocates nothing.
    if (length > maxBytes) return Fail();
    std::span<const std::uint8_t> bytes;
    if (!Bytes(length, bytes)) return false;
    text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
}

bool ByteReader::Count(std::uint32_t& count, std::uint32_t max, std::size_t minBytesEach) {
    std::uint32_t read = 0;
    if (!VarU32(read)) return false;
    // Keeps a short input from claiming a huge count that a caller might make room for. With 10
    // bytes left at 3 each, up to 3 pass. Dividing avoids an overflowing product, and a minimum of
    // 0 leaves only `max`.
    if (read > max || (minBytesEach > 0 && read > Remaining() / minBytesEach)) return Fail();
    count = read;
    return true;
}

}  // namespace engine::net::detail
