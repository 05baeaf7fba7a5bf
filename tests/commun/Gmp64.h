// Exact conversions between GMP's integers and 64-bit ones on every
// platform: GMP's own take and give a long, which has 32 bits on Windows.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include <gmpxx.h>

inline mpz_class MpzU64(std::uint64_t n) {
    mpz_class r;
    mpz_import(r.get_mpz_t(), 1, 1, sizeof n, 0, 0, &n);
    return r;
}

inline mpz_class Mpz64(std::int64_t n) {
    const mpz_class grandeur =
        MpzU64(n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n));
    return n < 0 ? mpz_class(-grandeur) : grandeur;
}

// The value, if it lies in the signed 64-bit range.
inline std::optional<std::int64_t> Int64(const mpz_class& n) {
    if (n < Mpz64(std::numeric_limits<std::int64_t>::min()) ||
        n > Mpz64(std::numeric_limits<std::int64_t>::max())) {
        return std::nullopt;
    }
    std::uint64_t grandeur = 0;
    mpz_export(&grandeur, nullptr, 1, sizeof grandeur, 0, 0, n.get_mpz_t());
    return static_cast<std::int64_t>(n < 0 ? 0 - grandeur : grandeur);
}
