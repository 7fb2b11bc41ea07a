#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The 32 raw bytes of the SHA-256 digest.
std::string Sha256(std::string_view bytes);

/// Standard Base64, padded, on one line.
std::string ToBase64(std::string_view bytes);

/// Two lower-case digits a byte.
std::string ToHex(std::string_view bytes);

/// Bytes that nobody can guess, for ids. They come from the operating system, so a seeded run does not repeat them.
std::string SecureRandomBytes(size_t count);

}  // namespace engine
