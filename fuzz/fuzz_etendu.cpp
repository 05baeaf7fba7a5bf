// The extended type on any operand bits: each operation, the reading's step,
// the comparison and the conversions held to exact rationals rounded once by
// the reference.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "OracleEtendu.h"

namespace {

using namespace essais_etendu;

[[noreturn]] void Desaccord(const std::string& detail) {
    std::fprintf(stderr, "extended type: %s\n", detail.c_str());
    std::abort();
}

// Ten bytes, least significant first whatever the processor: the
// significand, then the sign and exponent. Every one of the 2^80 bit
// patterns, unsupported encodings and pseudo-denormals included.
Etendu Lire(const std::uint8_t* octets) {
    std::uint64_t significande = 0;
    for (int i = 7; i >= 0; --i) {
        significande = significande << 8 | octets[i];
    }
    const unsigned signeExposant = octets[8] | static_cast<unsigned>(octets[9]) << 8;
    return E((signeExposant & 0x8000) != 0, static_cast<std::uint16_t>(signeExposant & 0x7FFF),
             significande);
}

void VerifierOperation(Operation op, Etendu a, Etendu b) {
    const Etendu::Resultat obtenu = Calculer(op, a, b);
    const Etendu::Resultat attendu = CalculerExact(op, a, b);
    if (!MemeResultatExact(obtenu, attendu)) {
        Desaccord(Bits(a) + " " + Nom(op) + " " + Bits(b) + " gave " + Bits(obtenu.valeur) +
                  TexteDrapeaux(obtenu.drapeaux) + ", exact " + Bits(attendu.valeur) +
                  TexteDrapeaux(attendu.drapeaux));
    }
}

void VerifierEtape(Etendu v, unsigned chiffre) {
    const Etendu::Resultat obtenu = Etendu::MultiplierParDixPlusChiffre(v, chiffre);
    const Etendu::Resultat attendu = DixPlusChiffreExact(v, chiffre);
    if (!MemeResultatExact(obtenu, attendu)) {
        Desaccord(Bits(v) + " * 10 + " + std::to_string(chiffre) + " gave " + Bits(obtenu.valeur) +
                  TexteDrapeaux(obtenu.drapeaux) + ", exact " + Bits(attendu.valeur) +
                  TexteDrapeaux(attendu.drapeaux));
    }
}

void VerifierConversions(Etendu a, Etendu b, std::uint64_t bitsDouble) {
    const Etendu::Comparaison c = Etendu::Comparer(a, b), ce = ComparaisonExacte(a, b);
    if (c.signe != ce.signe || c.ordonne != ce.ordonne || c.drapeaux != ce.drapeaux) {
        Desaccord("Comparer(" + Bits(a) + ", " + Bits(b) + ")");
    }
    const Etendu::Entier64 n = a.ArrondirEntier64(), ne = EntierExact(a);
    if (n.valeur != ne.valeur || n.drapeaux != ne.drapeaux) {
        Desaccord(Bits(a) + " to int64");
    }
    const Etendu::VersDouble v = a.ArrondirDouble(), ve = DoubleExact(a);
    if (BitsDouble(v.valeur) != BitsDouble(ve.valeur) || v.drapeaux != ve.drapeaux) {
        Desaccord(Bits(a) + " to double");
    }
    if (!(Etendu::DepuisDouble(DoubleDepuisBits(bitsDouble)) == DepuisDoubleExact(bitsDouble))) {
        Desaccord("double " + std::to_string(bitsDouble) + " to extended");
    }
}

} // namespace

// One byte chooses the operation (and the reading step's digit), then two
// operands of ten bytes each.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille < 21) {
        return 0;
    }
    const Etendu a = Lire(donnees + 1), b = Lire(donnees + 11);
    VerifierOperation(kOperations[donnees[0] % 4], a, b);
    VerifierEtape(a, static_cast<unsigned>(donnees[0] / 4 % 10));
    std::uint64_t bitsDouble = 0;
    for (int i = 7; i >= 0; --i) {
        bitsDouble = bitsDouble << 8 | donnees[1 + i];
    }
    VerifierConversions(a, b, bitsDouble);
    return 0;
}
