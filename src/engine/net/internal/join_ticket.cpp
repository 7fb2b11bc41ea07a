/*
 * Seals and opens join tickets with libsodium's secret-key encryption, and checks that whoever
 * presents one holds the signing key named inside it. `SealTicket` and `OpenTicket` mirror each
 * other: they must agree on the field order and on the nonce-first layout. `SignedData` builds the
 * same bytes for `JoinerKeys::Sign` and for `TicketGate::Admit`, so a change there alters both
 * sides at once. `Admit` records a ticket only after each check has passed, so a refused join does
 * not use its ticket up.
 */
#include "engine/net/internal/join_ticket.h"

#include <sodium.h>

#include "engine/net/internal/bytes.h"
#include "engine/net/internal/secure_session.h"

namespace engine::net::detail {
namespace {

static_assert(crypto_sign_PUBLICKEYBYTES == sizeof(JoinerKey) && crypto_sign_SECRETKEYBYTES == 64);
static_assert(crypto_sign_BYTES == sizeof(JoinProof) && crypto_secretbox_KEYBYTES == sizeof(TicketKey));

constexpr std::uint8_t kTicketVersion = 1;
constexpr std::size_t kNonceBytes = crypto_secretbox_NONCEBYTES;
constexpr std::size_t kMacBytes = crypto_secretbox_MACBYTES;
constexpr std::size_t kMaxNameBytes = 32;

/// What a joiner signs: the ticket, for that host alone.
std::vector<std::uint8_t> SignedData(std::span<const std::uint8_t> ticket, const PublicKey& hostKey) {
    // The fixed prefix keeps a signature made here from passing for one over some other kind of
    // message.
    static constexpr std::string_view kContext = "join ticket proof";
    std::vector<std::uint8_t> data(kContext.begin(), kContext.end());
    data.insert(data.end(), hostKey.begin(), hostKey.end());
    data.insert(data.end(), ticket.begin(), ticket.end());
    return data;
}

}  // namespace

JoinerKeys JoinerKeys::Generate() {
    InitialiseEncryption();
    JoinerKeys keys;
    crypto_sign_keypair(keys.publicKey.data(), keys.secretKey.data());
    return keys;
}

JoinProof JoinerKeys::Sign(std::span<const std::uint8_t> ticket, const PublicKey& hostKey) const {
    const std::vector<std::uint8_t> data = SignedData(ticket, hostKey);
    JoinProof proof{};
    crypto_sign_detached(proof.data(), nullptr, data.data(), data.size(), secretKey.data());
    return proof;
}

TicketKey GenerateTicketKey() {
    InitialiseEncryption();
    TicketKey key{};
    crypto_secretbox_keygen(key.data());
    return key;
}

std::vector<std::uint8_t> SealTicket(TicketContents contents, const TicketKey& key) {
    InitialiseEncryption();
    // Overwrites whatever id the caller filled in, in this function's own copy of the contents.
    randombytes_buf(contents.id.data(), contents.id.size());
    ByteWriter plain;
    plain.U8(kTicketVersion);
    plain.Bytes(contents.id);
    plain.Bytes(contents.joiner);
    plain.U64(contents.expiresMs);
    plain.Text(contents.room);
    plain.Text(contents.region);
    // Laid out as nonce, then authentication tag, then ciphertext as long as the plain text; the
    // nonce is not secret, and opening needs it.
    std::vector<std::uint8_t> ticket(kNonceBytes + kMacBytes + plain.Size());
    randombytes_buf(ticket.data(), kNonceBytes);
    crypto_secretbox_easy(ticket.data() + kNonceBytes, plain.View().data(), plain.Size(), ticket.data(), key.data());
    return ticket;
}

std::optional<TicketContents> OpenTicket(std::span<const std::uint8_t> ticket, const TicketKey& key) {
    // The lower bound also keeps the size subtraction below from wrapping round: with 24 bytes of
    // nonce and 16 of tag, a 39-byte ticket stops here.
    if (ticket.size() < kNonceBytes + kMacBytes || ticket.size() > kMaxTicketBytes) return std::nullopt;
    std::vector<std::uint8_t> plain(ticket.size() - kNonceBytes - kMacBytes);
    if (crypto_secretbox_open_easy(plain.data(), ticket.data() + kNonceBytes, ticket.size() - kNonceBytes,
                                   ticket.data(), key.data()) != 0) {
        return std::nullopt;
    }
    ByteReader in(plain);
    TicketContents contents;
    std::uint8_t version = 0;
    std::span<const std::uint8_t> id, joiner;
    // The version is read first, so another layout is refused before its fields are interpreted,
    // and bytes left over after the region fail too.
    if (!in.U8(version) || version != kTicketVersion || !in.Bytes(contents.id.size(), id) ||
        !in.Bytes(contents.joiner.size(), joiner) || !in.U64(contents.expiresMs) ||
        !in.Text(contents.room, kMaxNameBytes) || !in.Text(contents.region, kMaxNameBytes) || !in.AtEnd()) {
        return std::nullopt;
    }
    std::ranges::copy(id, contents.id.begin());
    std::ranges::copy(joiner, contents.joiner.begin());
    return contents;
}

TicketVerdict TicketGate::Admit(std::span<const std::uint8_t> ticket, const JoinProof& proof, const PublicKey& hostKey,
                                std::string_view room, std::string_view region, std::uint64_t nowMs) {
    // Drops the ticket that expires first from both sets, which must always hold the same tickets;
    // it needs at least one to be there.
    const auto forgetFirst = [&] {
        m_taken.erase(m_byExpiry.begin()->second);
        m_byExpiry.erase(m_byExpiry.begin());
    };
    while (!m_byExpiry.empty() && m_byExpiry.begin()->first < nowMs) forgetFirst();
    if (ticket.empty()) return TicketVerdict::Missing;
    const std::optional<TicketContents> contents = OpenTicket(ticket, m_key);
    if (!contents || contents->room != room || contents->region != region) return TicketVerdict::Foreign;
    const std::vector<std::uint8_t> data = SignedData(ticket, hostKey);
    // The key comes from inside the opened ticket, not from the join, so a joiner cannot
    // substitute its own.
    if (crypto_sign_verify_detached(proof.data(), data.data(), data.size(), contents->joiner.data()) != 0) {
        return TicketVerdict::Foreign;
    }
    // The same comparison as in the clearing above: with `nowMs` at 5000, a ticket expiring at
    // 5000 is still remembered and still accepted, one expiring at 4999 is neither.
    if (contents->expiresMs < nowMs) return TicketVerdict::Expired;
    if (m_taken.contains(contents->id)) return TicketVerdict::Replayed;
    if (m_taken.size() >= kMaxTakenTickets) forgetFirst();
    m_taken.insert(contents->id);
    m_byExpiry.emplace(contents->expiresMs, contents->id);
    return TicketVerdict::Valid;
}

}  // namespace engine::net::detail
