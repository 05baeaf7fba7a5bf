// The two oracles behind one interface: each answer of the exact reference
// or of the x87 unit, passed into the program's own types.

#include "Oracles.h"

#include "OracleX87.h"
#include "ReferenceExacte.h"

namespace {

// Holds no state: each call converts its arguments to the reference's own number type where
// needed, and converts the answer back.
class Reference final : public OracleRegles {
public:
    const char* Nom() const override { return "reference"; }

    std::optional<Etendu> Decimal(std::string_view texte,
                                  std::string_view separateur) const override {
        // A refused text stays nullopt; a value read is put into the extended format, so that both
        // oracles answer in the same type.
        const auto v = reference::LireDecimal(texte, separateur);
        return v ? std::optional<Etendu>(reference::VersEtendu(*v)) : std::nullopt;
    }
    std::optional<Montant> LireMontant(std::string_view texte,
                                       std::string_view separateur) const override {
        return reference::LireMontant(texte, separateur);
    }
    std::optional<double> Taux(std::string_view texte, std::string_view separateur) const override {
        const auto v = reference::LireTaux(texte, separateur);
        return v ? std::optional<double>(reference::VersDouble(*v)) : std::nullopt;
    }
    std::optional<std::int32_t> Entier(std::string_view texte) const override {
        return reference::LireEntier(texte);
    }
    std::string Texte(Etendu valeur, std::string_view separateur) const override {
        return reference::EcrireNombre(reference::DepuisEtendu(valeur), separateur);
    }

    std::optional<Montant> SalaireBureau(Montant base, std::int32_t anciennete,
                                         std::optional<double> taux) const override {
        const auto exact = Exact(taux);
        // Null stands for no rate. The pointer aims into the local `exact`, which outlives the
        // call.
        return reference::SalaireBureau(base, anciennete, exact ? &*exact : nullptr);
    }
    std::optional<Montant> SalaireCadre(Montant base, std::int32_t anciennete,
                                        std::optional<double> taux, Montant prime) const override {
        const auto exact = Exact(taux);
        return reference::SalaireCadre(base, anciennete, exact ? &*exact : nullptr, prime);
    }
    std::optional<Montant> SalaireCommercial(Montant base, Montant chiffreAffaires) const override {
        return reference::SalaireCommercial(base, chiffreAffaires);
    }
    std::string TexteSalaire(Montant salaire, std::string_view separateur) const override {
        return reference::TexteSalaire(salaire, separateur);
    }

private:
    // Tests whether a rate is present, not its value, so a rate of 0.0 is still passed on as a
    // rate.
    static std::optional<reference::Flottant> Exact(std::optional<double> taux) {
        return taux ? std::optional<reference::Flottant>(reference::DepuisDouble(*taux))
                    : std::nullopt;
    }
};

} // namespace

const OracleRegles& OracleDeReference() {
    // Built on the first call and shared by every later one; callers borrow the reference and
    // never free it.
    static const Reference oracle;
    return oracle;
}

#if GE_ORACLE_X87

namespace {

// Turns the unit's success flag and output parameter into an optional, and carries long double
// values across the interface as Etendu, bit for bit.
class UniteX87 final : public OracleRegles {
public:
    const char* Nom() const override { return "x87"; }

    std::optional<Etendu> Decimal(std::string_view texte,
                                  std::string_view separateur) const override {
        long double v = 0;
        // On failure v is left unwritten, and its initial 0 is dropped for nullopt, so a refusal
        // can't be taken for a zero.
        return oracle_x87::TexteVersDecimal(texte, separateur, v)
                   ? std::optional<Etendu>(oracle_x87::DepuisLongDouble(v))
                   : std::nullopt;
    }
    std::optional<Montant> LireMontant(std::string_view texte,
                                       std::string_view separateur) const override {
        Montant m = 0;
        // The amount counts ten-thousandths: a text read as 1.5 gives 15000. A count outside the
        // signed 64-bit range is refused like a malformed text.
        return oracle_x87::TexteVersMontant(texte, separateur, m) ? std::optional<Montant>(m)
                                                                  : std::nullopt;
    }
    std::optional<double> Taux(std::string_view texte, std::string_view separateur) const override {
        double t = 0;
        // Narrowing to double can fail after a good read: 1e400 fits the extended format but
        // overflows a double, which gives nullopt.
        return oracle_x87::TexteVersTaux(texte, separateur, t) ? std::optional<double>(t)
                                                               : std::nullopt;
    }
    std::optional<std::int32_t> Entier(std::string_view texte) const override {
        // Hexadecimal digits are taken as a 32-bit pattern, so $80000000 gives -2147483648, while
        // the decimal 2147483648 is out of range and refused.
        return oracle_x87::TexteVersEntier(texte);
    }
    std::string Texte(Etendu valeur, std::string_view separateur) const override {
        return oracle_x87::NombreVersTexte(oracle_x87::VersLongDouble(valeur), separateur);
    }

    std::optional<Montant> SalaireBureau(Montant base, std::int32_t anciennete,
                                         std::optional<double> taux) const override {
        // Unlike the text conversions, the salary rules don't load the unit's mode first, so
        // InitialiserMode must already be in effect on this thread. Base 10000000, 5 years and a
        // rate of 20.5 give 102.5 × 10000 + 10000000 = 11025000.
        return oracle_x87::SalaireBureau(base, anciennete, taux);
    }
    std::optional<Montant> SalaireCadre(Montant base, std::int32_t anciennete,
                                        std::optional<double> taux, Montant prime) const override {
        // Rounds twice: the office salary becomes a whole count before the bonus is added, and a
        // failure in either rounding gives nullopt.
        return oracle_x87::SalaireCadre(base, anciennete, taux, prime);
    }
    std::optional<Montant> SalaireCommercial(Montant base, Montant chiffreAffaires) const override {
        // Adds 15% of the turnover before the single rounding: base 10000000 and turnover 2000000
        // give 10300000.
        return oracle_x87::SalaireCommercial(base, chiffreAffaires);
    }
    std::string TexteSalaire(Montant salaire, std::string_view separateur) const override {
        // Divides the count by 10000 before writing it, so 15000 with a comma as separator reads
        // "1,5".
        return oracle_x87::TexteSalaire(salaire, separateur);
    }
};

} // namespace

// Defined only where GE_ORACLE_X87 is nonzero, so callers need the same condition around their use
// of it.
const OracleRegles& OracleDeLUniteX87() {
    static const UniteX87 oracle;
    return oracle;
}

#endif
