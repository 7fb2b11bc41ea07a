/*
 * Compares digests and Base64 text with known values: one byte needs two padding signs, while six
 * divide evenly into threes and need none.
 */
#include "engine/system/digest.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

TEST(Digest, MatchesThePublishedVectors) {
    EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToBase64(Sha256("")), "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
    EXPECT_EQ(ToBase64(""), "");
    EXPECT_EQ(ToBase64("f"), "Zg==");
    EXPECT_EQ(ToBase64("foobar"), "Zm9vYmFy");
}

}  // namespace
}  // namespace engine
