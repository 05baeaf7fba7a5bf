// Number to text: ten bytes taken as an extended value (any pattern, the
// unsupported ones included), an eleventh choosing the separator as the first
// byte does for the texts. It never fails, matches the reference, and a
// finite value's text reads back.

#include "Commun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille < 10) {
        return 0;
    }
    // The x87 memory layout: significand in bytes 0-7, then sign and
    // exponent, little-endian whatever the host.
    std::uint64_t significande = 0;
    for (int i = 7; i >= 0; --i) {
        significande = significande << 8 | donnees[i];
    }
    const unsigned signeExposant = donnees[8] | (donnees[9] << 8);
    const Etendu x =
        Etendu::DepuisChamps((signeExposant & 0x8000) != 0,
                             static_cast<std::uint16_t>(signeExposant & 0x7FFF), significande);
    const std::string sep = fuzz::SeparateurDeOctet(taille > 10 ? donnees[10] : 0);
    fuzz::VerifierEcriture(x, sep, std::string(reinterpret_cast<const char*>(donnees), 10));
    return 0;
}
