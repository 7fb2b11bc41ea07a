#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::net::detail {

/// Appends little-endian numbers, variable-length integers and texts.
class ByteWriter {
public:
    void U8(std::uint8_t value) { m_bytes.push_back(value); }
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    void U64(std::uint64_t value);
    void F32(float value);
    /// 7 bits a byte, low first.
    void VarU32(std::uint32_t value);
    /// Zig-zag, so that small negative numbers stay short.
    void VarI32(std::int32_t value);
    void Bytes(std::span<const std::uint8_t> bytes);
    /// A length, then the bytes.
    void Text(std::string_view text);

    std::vector<std::uint8_t>& Data() { return m_bytes; }
    std::span<const std::uint8_t> View() const { return m_bytes; }
    std::size_t Size() const { return m_bytes.size(); }
    void Clear() { m_bytes.clear(); }

private:
    std::vector<std::uint8_t> m_bytes;
};

/// Reads what `ByteWriter` wrote. Every read checks what is left: once one fails, the reader is spent, every later
/// read fails too and `Ok()` is false. Nothing it returns points past the input.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool U8(std::uint8_t& value);
    bool U16(std::uint16_t& value);
    bool U32(std::uint32_t& value);
    bool U64(std::uint64_t& value);
    /// Fails on a value that is not finite.
    bool F32(float& value);
    /// Fails on more than five bytes, or a value over 32 bits.
    bool VarU32(std::uint32_t& value);
    bool VarI32(std::int32_t& value);
    bool Bytes(std::size_t count, std::span<const std::uint8_t>& bytes);
    /// Fails for a length above `maxBytes`.
    bool Text(std::string& text, std::size_t maxBytes);
    /// A count that the rest of the input could hold at `minBytesEach` each, and at most `max`.
    bool Count(std::uint32_t& count, std::uint32_t max, std::size_t minBytesEach = 1);

    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_ok && m_at == m_bytes.size(); }
    std::size_t Remaining() const { return m_ok ? m_bytes.size() - m_at : 0; }

private:
    bool Fail() {
        m_ok = false;
        return false;
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
    bool m_ok = true;
};

/// Calls `run(begin, end)` for each stretch of the `count` places where `changed(i)`, taking in a single unchanged
/// place between two: in the codecs a zero in a run costs a byte, a new run at least two.
template <class Changed, class Run>
void ForEachChangedRun(std::size_t count, Changed&& changed, Run&& run) {
    std::size_t i = 0;
    while (i < count) {
        if (!changed(i)) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < count && (changed(end) || (end + 1 < count && changed(end + 1)))) end += changed(end) ? 1 : 2;
        run(i, end);
        i = end;
    }
}

}  // namespace engine::net::detail
