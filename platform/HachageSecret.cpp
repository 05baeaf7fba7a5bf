#include "HachageSecret.h"

#include <chrono>
#include <cstddef>
#include <cstring>

#include "AleatoireSysteme.h"

namespace {

constexpr std::uint64_t Rotation(std::uint64_t x, int b) {
    return (x << b) | (x >> (64 - b));
}

struct EtatSip {
    std::uint64_t v0, v1, v2, v3;

    void Tour() {
        v0 += v1;
        v1 = Rotation(v1, 13);
        v1 ^= v0;
        v0 = Rotation(v0, 32);
        v2 += v3;
        v3 = Rotation(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = Rotation(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = Rotation(v1, 17);
        v1 ^= v2;
        v2 = Rotation(v2, 32);
    }

    void Absorber(std::uint64_t m) {
        v3 ^= m;
        Tour();
        v0 ^= m;
    }
};

// Four units as one word, the first in the low bits: a single load where
// the processor is little-endian, the units one by one elsewhere.
std::uint64_t Mot(const char16_t* unites) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::uint64_t mot;
    std::memcpy(&mot, unites, sizeof mot);
    return mot;
#else
    return std::uint64_t{unites[0]} | std::uint64_t{unites[1]} << 16 |
           std::uint64_t{unites[2]} << 32 | std::uint64_t{unites[3]} << 48;
#endif
}

CleSipHash TirerCle() {
    CleSipHash cle{};
    if (TirerAleatoire(&cle, sizeof cle)) {
        return cle;
    }
    // No random source at all: as a last resort, values that at least differ
    // from run to run.
    static int repere;
    const auto instant =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    cle.k0 = instant ^ reinterpret_cast<std::uintptr_t>(&cle);
    cle.k1 = Rotation(instant, 29) ^ reinterpret_cast<std::uintptr_t>(&repere);
    return cle;
}

} // namespace

std::uint64_t SipHash13(const CleSipHash& cle, std::u16string_view unites) {
    EtatSip etat{cle.k0 ^ 0x736f6d6570736575ULL, cle.k1 ^ 0x646f72616e646f6dULL,
                 cle.k0 ^ 0x6c7967656e657261ULL, cle.k1 ^ 0x7465646279746573ULL};
    const std::size_t n = unites.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        etat.Absorber(Mot(unites.data() + i));
    }
    // The last word: the remaining units, then the length in bytes in the top byte.
    std::uint64_t dernier = static_cast<std::uint64_t>(2 * n) << 56;
    for (int decalage = 0; i < n; ++i, decalage += 16) {
        dernier |= std::uint64_t{unites[i]} << decalage;
    }
    etat.Absorber(dernier);
    etat.v2 ^= 0xff;
    for (int tour = 0; tour < 3; ++tour) {
        etat.Tour();
    }
    return etat.v0 ^ etat.v1 ^ etat.v2 ^ etat.v3;
}

const CleSipHash& CleSecreteDuProcessus() {
    static const CleSipHash cle = TirerCle();
    return cle;
}
