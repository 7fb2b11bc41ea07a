/*
 * Hashes, encodes and draws random bytes, mostly through OpenSSL, with raw bytes carried in
 * `std::string`; each call stands alone.
 */
#include "engine/system/digest.h"

#include <stdexcept>

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace engine {
namespace {

const unsigned char* In(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

}  // namespace

std::string Sha256(std::string_view bytes) {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    SHA256(In(bytes), bytes.size(), Out(digest));
    return digest;
}

std::string ToBase64(std::string_view bytes) {
    // Four characters for each three bytes begun, and one for the NUL that `EVP_EncodeBlock` adds:
    // 4 bytes reserve 9, and the returned length cuts that to 8.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::string ToHex(std::string_view bytes) {
    std::string text;
    // Without the cast, a byte from 0x80 up could be negative.
    for (const char byte : bytes) text += fmt::format("{:02x}", static_cast<unsigned char>(byte));
    return text;
}

std::string SecureRandomBytes(size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(Out(bytes), static_cast<int>(count)) != 1) throw std::runtime_error("No source of random bytes");
    return bytes;
}

}  // namespace engine
