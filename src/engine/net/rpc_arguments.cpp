/*
 * Packs the arguments of a remote call into 32-bit words and unpacks them again. Each read checks
 * the words that are left before it takes them, and moves the position only when it succeeds.
 */
#include "engine/net/rpc_arguments.h"

#include "engine/net/runner.h"

namespace engine::net {
namespace {

/// The longest start of `text` that fits in `limit` bytes without cutting a character.
std::string_view CutToCharacters(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // When the first byte left out continues a character, the cut moves back to that character's
    // lead byte. With a limit of 1024 and a three-byte character starting at byte 1023, 1023 bytes
    // are kept.
    std::size_t end = limit;
    while (end > 0 && (static_cast<std::uint8_t>(text[end]) & 0xc0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

void ArgumentWriter::WriteText(std::string_view text) {
    // Receivers refuse a longer text, and the whole call with it: send what they take.
    text = CutToCharacters(text, kMaxRpcStringBytes);
    const std::size_t at = m_words.size();
    // Five bytes of text take one word for the count and (5 + 3) / 4 = 2 for the bytes. The zero
    // fill matters because the bytes are merged in with OR.
    m_words.resize(at + 1 + (text.size() + 3) / 4, 0);
    m_words[at] = static_cast<Word>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        m_words[at + 1 + i / 4] |= Word{static_cast<std::uint8_t>(text[i])} << (i % 4 * 8);
    }
}

void ArgumentWriter::WriteBehaviour(NetworkBehaviourId id) {
    const std::size_t at = m_words.size();
    m_words.resize(at + WordCodec<NetworkBehaviourId>::kWords);
    WordCodec<NetworkBehaviourId>::Write(std::span(m_words).subspan(at), id);
}

bool ArgumentReader::ReadText(std::string& text) {
    if (m_at >= m_words.size()) return false;
    const Word bytes = m_words[m_at];
    if (bytes > static_cast<Word>(kMaxRpcStringBytes)) return false;
    const std::size_t words = (bytes + 3) / 4;
    // The first check keeps m_at below the size, so this unsigned subtraction cannot wrap.
    if (m_words.size() - m_at - 1 < words) return false;
    text.resize(bytes);
    for (std::size_t i = 0; i < bytes; ++i) text[i] = static_cast<char>(m_words[m_at + 1 + i / 4] >> (i % 4 * 8));
    m_at += 1 + words;
    return true;
}

bool ArgumentReader::ReadBehaviour(NetworkBehaviourId& id) {
    constexpr std::size_t n = WordCodec<NetworkBehaviourId>::kWords;
    if (m_words.size() - m_at < n) return false;
    id = WordCodec<NetworkBehaviourId>::Read(m_words.subspan(m_at, n));
    m_at += n;
    return true;
}

NetworkBehaviour* ArgumentReader::Find(NetworkBehaviourId id) const {
    // An invalid id, a context that is not spawned and an unknown behaviour all read as null,
    // which does not fail the call.
    if (!id.IsValid()) return nullptr;
    return m_context.IsSpawned() ? m_context.Runner().FindBehaviour(id) : nullptr;
}

}  // namespace engine::net
