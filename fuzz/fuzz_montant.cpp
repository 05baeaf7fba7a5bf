// Text to amount: production against the reference; an amount that converts
// is a base salary and a turnover whose salaries and labels agree too.

#include "Commun.h"
#include "LectureNombres.h"

// Cuts the input into a text and a separator, converts the text both ways, then gives it to two
// employee objects. Their checks dereference attendu, so they come after ok has been matched with
// has_value() and found true.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const auto entree = fuzz::Decouper(donnees, taille);
    if (!entree) {
        return 0;
    }
    const std::string& t = entree->texte;
    const std::string& sep = entree->separateur;
    Montant montant = 0x5A5A;
    const bool ok = TexteVersMontant(t, sep, montant);
    const auto attendu = reference::LireMontant(t, sep);
    fuzz::Verifier(ok == attendu.has_value() && (!ok || montant == *attendu), "amount", t,
                   "production " + (ok ? std::to_string(montant) : std::string("fails")) +
                       ", reference " +
                       (attendu ? std::to_string(*attendu) : std::string("fails")));
    if (!ok) {
        fuzz::Verifier(montant == 0x5A5A, "amount", t, "a failed conversion wrote its output");
        return 0;
    }
    // Initialiser takes no separator, so the shared one must equal sep before either object reads
    // t.
    DefinirSeparateurDecimal(sep);
    TEmploye employe;
    fuzz::Verifier(employe.Initialiser("N", t), "amount", t, "refused as a base salary");
    fuzz::VerifierSalaire(employe, *attendu, "N-", sep, t);
    TCommercial commercial;
    fuzz::Verifier(commercial.Initialiser("N", "-1", t), "amount", t, "refused as a turnover");
    // Amounts count ten-thousandths, so the text "-1" is -10000 here.
    fuzz::VerifierSalaire(commercial, reference::SalaireCommercial(-10000, *attendu), "N-", sep, t);
    return 0;
}
