// Integer text: production against the reference (the whole input is the
// text); a seniority that converts pays an office employee and an executive
// the same on both sides.

#include "Commun.h"
#include "LectureNombres.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string t(reinterpret_cast<const char*>(donnees), taille);
    std::int32_t entier = 0x5A5A;
    const bool ok = TexteVersEntier(t, entier);
    const auto attendu = reference::LireEntier(t);
    fuzz::Verifier(ok == attendu.has_value() && (!ok || entier == *attendu), "integer", t,
                   "production " + (ok ? std::to_string(entier) : std::string("fails")) +
                       ", reference " +
                       (attendu ? std::to_string(*attendu) : std::string("fails")));
    if (!ok) {
        fuzz::Verifier(entier == 0x5A5A, "integer", t, "a failed conversion wrote its output");
        return 0;
    }
    DefinirSeparateurDecimal(",");
    TFiliale filiale;
    fuzz::Verifier(filiale.Initialiser("L", "4294967296,5"), "integer", t, "subsidiary refused");
    const auto taux = reference::LireTaux("4294967296,5", ',');
    TCadre cadre;
    fuzz::Verifier(cadre.Initialiser("N", "-2,5", t, "922337203685477"), "integer", t,
                   "executive refused");
    cadre.SetFiliale(&filiale);
    fuzz::VerifierSalaire(cadre,
                          reference::SalaireCadre(-25000, *attendu, &*taux, 9223372036854770000),
                          "N-L-", ",", t);
    return 0;
}
