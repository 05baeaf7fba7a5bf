/*
 * Runs one input through the production conversion and through an oracle, and turns any difference
 * into a gtest failure that names the input and both outcomes. The reading checks share one
 * pattern: seed the output with a known value, convert, ask the oracle, then compare success,
 * result and, after a failure, the untouched seed. The writing check compares texts instead, then
 * feeds a finite value's text back to the decimal reader. A combined entry point chains the
 * reading checks over several separators.
 */
#include "Comparaisons.h"

#include <cstring>

#include "EcritureNombres.h"
#include "LectureNombres.h"
#include "Montant.h"
#include "ReferenceExacte.h"
#include "TiragesNombres.h"

namespace comparaisons {

namespace {

using tirages::Bits;
using tirages::Echapper;

// What production left in its output when it failed, to be sure it wrote
// nothing.
constexpr std::int64_t kTemoin = 0x5A5A;

// When a message shows "fails" on both sides, the two agreed on failing and the difference is that
// production changed its output.
std::string Issue(bool lu, const std::string& valeur) {
    return lu ? valeur : "fails";
}

::testing::AssertionResult Desaccord(const OracleRegles& oracle, const std::string& quoi,
                                     const std::string& production, const std::string& attendu) {
    return ::testing::AssertionFailure()
           << quoi << ": production " << production << ", " << oracle.Nom() << " " << attendu;
}

std::string Quoi(const char* genre, const std::string& texte, const std::string& sep) {
    return std::string(genre) + " " + Echapper(texte) + " sep \"" + sep + "\"";
}

} // namespace

::testing::AssertionResult MemeDecimal(const OracleRegles& oracle, const std::string& texte,
                                       const std::string& sep) {
    const Etendu temoin = Etendu::DepuisChiffre(7);
    Etendu p = temoin;
    const bool lu = TexteVersDecimal(texte, sep, p);
    const auto o = oracle.Decimal(texte, sep);
    // The order matters: once the first test has passed, lu being true implies that o holds a
    // value, so *o is never read empty.
    if (lu != o.has_value() || (lu && !reference::MemesBitsEtendu(p, *o)) ||
        (!lu && !reference::MemesBitsEtendu(p, temoin))) {
        // Arguments are evaluated even when Issue ignores them, hence the guard on o before it is
        // dereferenced.
        return Desaccord(oracle, Quoi("decimal", texte, sep), Issue(lu, Bits(p)),
                         Issue(o.has_value(), o ? Bits(*o) : ""));
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MemeMontant(const OracleRegles& oracle, const std::string& texte,
                                       const std::string& sep) {
    Montant p = kTemoin;
    const bool lu = TexteVersMontant(texte, sep, p);
    const auto o = oracle.LireMontant(texte, sep);
    if (lu != o.has_value() || (lu && p != *o) || (!lu && p != kTemoin)) {
        return Desaccord(oracle, Quoi("amount", texte, sep), Issue(lu, std::to_string(p)),
                         Issue(o.has_value(), o ? std::to_string(*o) : ""));
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MemeTaux(const OracleRegles& oracle, const std::string& texte,
                                    const std::string& sep) {
    const double temoin = 0.5;
    double p = temoin;
    const bool lu = TexteVersTaux(texte, sep, p);
    const auto o = oracle.Taux(texte, sep);
    // Compared through Bits because == would accept 0.0 for -0.0.
    if (lu != o.has_value() || (lu && Bits(p) != Bits(*o)) || (!lu && Bits(p) != Bits(temoin))) {
        return Desaccord(oracle, Quoi("rate", texte, sep), Issue(lu, Bits(p)),
                         Issue(o.has_value(), o ? Bits(*o) : ""));
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MemeEntier(const OracleRegles& oracle, const std::string& texte) {
    std::int32_t p = kTemoin;
    const bool lu = TexteVersEntier(texte, p);
    const auto o = oracle.Entier(texte);
    if (lu != o.has_value() || (lu && p != *o) || (!lu && p != kTemoin)) {
        return Desaccord(oracle, "integer " + Echapper(texte), Issue(lu, std::to_string(p)),
                         Issue(o.has_value(), o ? std::to_string(*o) : ""));
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MemeTexte(const OracleRegles& oracle, Etendu x, const std::string& sep) {
    const std::string p = NombreVersTexte(x, sep);
    const std::string o = oracle.Texte(x, sep);
    if (p != o) {
        return Desaccord(oracle, "number " + Bits(x) + " sep \"" + sep + "\"", "\"" + p + "\"",
                         "\"" + o + "\"");
    }
    Etendu relu;
    // Infinities and NaN skip the reading. Only its success is required: relu is not compared with
    // x, since a text of limited digits need not give back the same bits.
    if (x.EstFini() && !TexteVersDecimal(p, sep, relu)) {
        return ::testing::AssertionFailure()
               << "number " << Bits(x) << " written \"" << p << "\" does not read back";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ToutesLesLectures(const OracleRegles& oracle, const std::string& texte) {
    for (const char* sep : {",", ".", "\xD9\xAB"}) {
        for (auto* meme : {&MemeDecimal, &MemeMontant, &MemeTaux}) {
            // Negating r builds a separate result, so the r returned here still carries its own
            // failure message.
            if (auto r = meme(oracle, texte, sep); !r) {
                return r;
            }
        }
    }
    // Integers take no separator, so one call after the loop is enough.
    return MemeEntier(oracle, texte);
}

} // namespace comparaisons
