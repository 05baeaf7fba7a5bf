// Number to text: ten bytes taken as an extended value (any pattern, the
// unsupported ones included), an eleventh choosing the separator as the first
// byte does for the texts. It never fails, matches the reference, and a
// finite value's text reads back.

#include "Commun.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitialiserModeVirguleFlottante();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille < 10) {
        return 0;
    }
    long double x = 0;
    std::memcpy(&x, donnees, 10);
    const std::string sep = fuzz::SeparateurDeOctet(taille > 10 ? donnees[10] : 0);
    fuzz::VerifierEcriture(x, sep, std::string(reinterpret_cast<const char*>(donnees), 10));
    return 0;
}
