// Text to rate: production against the reference, bit for bit; a rate that
// converts makes a subsidiary whose rate text and office salary agree too.

#include "Commun.h"
#include "LectureNombres.h"

// Converts one text and separator both ways and stops early when the conversion fails. A rate that
// converts goes into a TFiliale, whose text is compared, and then reaches the salary of a
// TEmployeBureau through a pointer to that TFiliale.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const auto entree = fuzz::Decouper(donnees, taille);
    if (!entree) {
        return 0;
    }
    const std::string& t = entree->texte;
    const std::string& sep = entree->separateur;
    double taux = 0.25;
    const bool ok = TexteVersTaux(t, sep, taux);
    const auto attendu = reference::LireTaux(t, sep);
    fuzz::Verifier(ok == attendu.has_value(), "rate", t,
                   ok ? "production converts, reference fails"
                      : "production fails, reference converts");
    if (!ok) {
        fuzz::Verifier(taux == 0.25, "rate", t, "a failed conversion wrote its output");
        return 0;
    }
    const double d = reference::VersDouble(*attendu);
    // Comparing bytes tells -0.0 from 0.0, which == would accept as equal: "-0" must keep its
    // sign.
    fuzz::Verifier(std::memcmp(&d, &taux, sizeof d) == 0, "rate", t, "different double");
    DefinirSeparateurDecimal(sep);
    TFiliale filiale;
    fuzz::Verifier(filiale.Initialiser("L", t), "rate", t, "refused by the subsidiary");
    const std::string texteTaux = filiale.TauxAncienneteTexte();
    // The expected text comes from *attendu, not from the rounded d.
    const std::string texteAttendu = reference::EcrireNombre(*attendu, sep);
    fuzz::Verifier(texteTaux == texteAttendu, "rate text", t,
                   "production \"" + texteTaux + "\", reference \"" + texteAttendu + "\"");
    // The second text is the lowest signed 32-bit value, which TexteVersEntier still takes.
    for (const char* anciennete : {"3", "-2147483648"}) {
        TEmployeBureau bureau;
        fuzz::Verifier(bureau.Initialiser("N", "7", anciennete), "rate", t,
                       "office employee refused");
        bureau.SetFiliale(&filiale);
        // The base salary "7" is 70000 ten-thousandths.
        fuzz::VerifierSalaire(
            bureau, reference::SalaireBureau(70000, *reference::LireEntier(anciennete), &*attendu),
            "N-L-", sep, t);
    }
    return 0;
}
