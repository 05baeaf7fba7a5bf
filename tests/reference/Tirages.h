// What every generated case of the property tests is drawn from: one seed per
// run, printed with any failure (GE_GRAINE=<seed> replays it), and the number
// of cases (GE_CAS_PROPRIETES=<n> draws n times as many).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <random>

namespace tirages {

inline std::uint64_t Graine() {
    static const std::uint64_t graine = [] {
        if (const char* texte = std::getenv("GE_GRAINE")) {
            return static_cast<std::uint64_t>(std::strtoull(texte, nullptr, 10));
        }
        return static_cast<std::uint64_t>(std::random_device{}()) << 32 | std::random_device{}();
    }();
    return graine;
}

inline int Cas(int parDefaut) {
    static const long multiplicateur = [] {
        const char* texte = std::getenv("GE_CAS_PROPRIETES");
        const long n = texte ? std::strtol(texte, nullptr, 10) : 1;
        return n > 0 ? n : 1;
    }();
    return static_cast<int>(parDefaut * multiplicateur);
}

} // namespace tirages
