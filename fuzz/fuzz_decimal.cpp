// Decimal text: production against the reference, bit for bit; a value that
// converts is finite and goes back out as text that reads again.

#include "Commun.h"
#include "LectureNombres.h"

// The first byte picks the separator and the rest is read by both converters, any difference
// aborting the process: bytes 2C 31 2C 35 give a comma and "1,5".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const auto entree = fuzz::Decouper(donnees, taille);
    if (!entree) {
        return 0;
    }
    const std::string& t = entree->texte;
    // A known value placed in the output beforehand shows whether a refused text left it
    // untouched.
    const Etendu avant = Etendu::DepuisChiffre(7);
    Etendu valeur = avant;
    const bool ok = TexteVersDecimal(t, entree->separateur, valeur);
    const auto attendu = reference::LireDecimal(t, entree->separateur);
    fuzz::Verifier(ok == attendu.has_value(), "decimal", t,
                   ok ? "production converts, reference fails"
                      : "production fails, reference converts");
    if (!ok) {
        fuzz::Verifier(valeur == avant, "decimal", t, "a failed conversion wrote its output");
        return 0;
    }
    // Both sides agreed on success above, so the reference holds a value to dereference.
    fuzz::Verifier(reference::MemesBitsEtendu(valeur, reference::VersEtendu(*attendu)), "decimal",
                   t,
                   "production " + fuzz::Bits(valeur) + ", reference " +
                       fuzz::Bits(reference::VersEtendu(*attendu)));
    // VerifierEcriture skips its read-back for a value that is not finite, so that case must stop
    // here.
    fuzz::Verifier(attendu->EstFini(), "decimal", t, "a converted value is not finite");
    fuzz::VerifierEcriture(valeur, entree->separateur, t);
    return 0;
}
