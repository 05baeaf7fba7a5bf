#include "VirguleFlottante.h"

#include <cstdint>

EInvalidOp::EInvalidOp() : std::runtime_error("Opération en virgule flottante incorrecte") {}

#if defined(__x86_64__) || defined(__i386__)

namespace {
// x87 control word: all six exceptions masked (bits 0-5), precision control
// 11 = 64-bit significand (bits 8-9), rounding control 00 = nearest (10-11).
constexpr std::uint16_t kMotControleX87 = 0x037F;
constexpr std::uint16_t kMasqueModeX87 = 0x0F00;
// SSE: all exceptions masked, round to nearest, no flush-to-zero.
constexpr std::uint32_t kMxcsr = 0x1F80;

constexpr std::uint16_t kInvalide = 0x01;
constexpr std::uint16_t kDivisionParZero = 0x04;
constexpr std::uint16_t kDepassement = 0x08;

std::uint16_t LireStatutX87() {
    std::uint16_t statut;
    asm volatile("fnstsw %0" : "=am"(statut));
    return statut;
}

std::uint32_t LireMxcsr() {
    std::uint32_t mxcsr;
    asm volatile("stmxcsr %0" : "=m"(mxcsr));
    return mxcsr;
}
} // namespace

void InitialiserModeVirguleFlottante() {
    std::uint16_t mot = kMotControleX87;
    std::uint32_t mxcsr = kMxcsr;
    asm volatile("fnclex\n\tfldcw %0" : : "m"(mot) : "memory");
    asm volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
}

bool ModeVirguleFlottanteNominal() {
    std::uint16_t mot;
    asm volatile("fnstcw %0" : "=m"(mot));
    return (mot & kMasqueModeX87) == (kMotControleX87 & kMasqueModeX87) && (mot & 0x3F) == 0x3F;
}

void EffacerIndicateursVirguleFlottante() {
    asm volatile("fnclex" : : : "memory");
    std::uint32_t mxcsr = LireMxcsr() & ~0x3Fu;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
}

bool IndicateursVirguleFlottanteLeves() {
    return (LireStatutX87() & 0x3F) != 0 || (LireMxcsr() & 0x3F) != 0;
}

bool ErreurVirguleFlottanteSignalee() {
    const std::uint16_t erreurs = kInvalide | kDivisionParZero | kDepassement;
    return (LireStatutX87() & erreurs) != 0 || (LireMxcsr() & erreurs) != 0;
}

bool InvalideOuDepassementSignale() {
    const std::uint16_t erreurs = kInvalide | kDepassement;
    return (LireStatutX87() & erreurs) != 0 || (LireMxcsr() & erreurs) != 0;
}

// Out of line and with its operand in memory, so that the store and its flag
// test cannot be reordered by the optimiser.
__attribute__((noinline)) bool ArrondirVersEntier64(long double x, long long& resultat) {
    volatile long double operande = x;
    volatile long long entier = 0;
    asm volatile("fnclex" : : : "memory");
    // fistp rounds with the current mode (nearest, ties to even) and flags an
    // invalid operation for NaN or anything outside the 64-bit range.
    asm volatile("fldt %1\n\tfistpll %0" : "=m"(entier) : "m"(operande) : "st", "memory");
    const bool invalide = (LireStatutX87() & kInvalide) != 0;
    asm volatile("fnclex" : : : "memory");
    if (invalide) {
        return false;
    }
    resultat = entier;
    return true;
}

#else
#error "This program needs the x87 extended-precision unit (x86 or x86-64)."
#endif

long long ArrondirVersEntier64OuErreur(long double x) {
    long long resultat = 0;
    if (!ArrondirVersEntier64(x, resultat)) {
        InitialiserModeVirguleFlottante();
        throw EInvalidOp();
    }
    return resultat;
}
