// The platform services the model relies on, on every platform: the keyed
// hash of the locations' index.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "HachageSecret.h"

// SipHash-1-3 under the reference key 00..0f, message 00 01 02 ..., at the
// even lengths a UTF-16 text has (the units are the bytes two by two,
// little-endian, on every processor). Computed by an implementation held to
// the published 2-4 vectors and to CPython's own 1-3 string hash.
TEST(HachageSecret, VecteursDeSipHash13) {
    const std::uint64_t attendus[] = {
        0xabac0158050fc4dc, 0x82cb9b024dc7d44d, 0xcf75576088d38328, 0xc50d2b50c59f22a7,
        0x369095118d299a8e, 0x79de85ee92ff097f, 0x78a384b157b4d9a2, 0x605aa111c0f95d34,
        0xcc4fdd1a7d908b66, 0x8ffc389cb473e63e, 0xc0dc2f46a6cce040,
    };
    const CleSipHash cle{0x0706050403020100, 0x0f0e0d0c0b0a0908};
    std::u16string message;
    for (const std::uint64_t attendu : attendus) {
        EXPECT_EQ(SipHash13(cle, message), attendu) << 2 * message.size() << " octets";
        const auto octet = static_cast<char16_t>(2 * message.size());
        message += static_cast<char16_t>(octet | (octet + 1) << 8);
    }
    // The run's key is the one every caller sees.
    EXPECT_EQ(HachageSecret(u"Lyon"), SipHash13(CleSecreteDuProcessus(), u"Lyon"));
}
