// What every generated case of the property tests is drawn from: one seed per
// run, printed with any failure (GE_GRAINE=<seed> replays it), the number of
// cases (GE_CAS_PROPRIETES=<n> draws n times as many), the draws themselves,
// and the counter that stops a property after a handful of failures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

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

// How many times as many cases the variable asks for: 1 unless it holds a
// positive number.
inline long Multiplicateur(const char* variable) {
    const char* texte = std::getenv(variable);
    const long n = texte ? std::strtol(texte, nullptr, 10) : 1;
    return n > 0 ? n : 1;
}

inline int Cas(int parDefaut) {
    static const long multiplicateur = Multiplicateur("GE_CAS_PROPRIETES");
    return static_cast<int>(parDefaut * multiplicateur);
}

// The draws of one property: its own stream, from the run's seed and the
// property's name, so that adding a property leaves the others' cases alone.
class Tirage {
public:
    Tirage(std::uint64_t graine, const char* nom) : FAlea(graine ^ std::hash<std::string>{}(nom)) {}

    std::uint64_t Brut() { return FAlea(); }
    // 64 bits on every platform: Windows' long has 32.
    long long Entre(long long a, long long b) {
        return std::uniform_int_distribution<long long>(a, b)(FAlea);
    }
    bool Piece(int pourcent = 50) { return Entre(0, 99) < pourcent; }
    template <class T> const T& Parmi(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(Entre(0, static_cast<long>(v.size()) - 1))];
    }

    std::string Chiffres(long n) {
        std::string r;
        for (long i = 0; i < n; ++i) {
            r += static_cast<char>('0' + Entre(0, 9));
        }
        return r;
    }

private:
    std::mt19937_64 FAlea;
};

// Stops a property after a handful of failures instead of flooding the log.
class Compteur {
public:
    bool Continuer(const ::testing::AssertionResult& r) {
        if (!r) {
            ADD_FAILURE() << r.message() << " [GE_GRAINE=" << Graine() << "]";
            ++FEchecs;
        }
        return FEchecs < 10;
    }

private:
    int FEchecs = 0;
};

// The text as C++ would write it, shortened when it is very long.
inline std::string Echapper(const std::string& texte) {
    std::string r = "\"";
    const std::size_t montre = texte.size() > 120 ? 120 : texte.size();
    for (std::size_t i = 0; i < montre; ++i) {
        const unsigned char c = static_cast<unsigned char>(texte[i]);
        if (c >= 32 && c < 127 && c != '"' && c != '\\') {
            r += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            r += hex;
        }
    }
    r += '"';
    if (montre < texte.size()) {
        r += "... (" + std::to_string(texte.size()) + " characters)";
    }
    return r;
}

} // namespace tirages
