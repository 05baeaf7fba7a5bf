// Production against the exact reference on generated inputs. Every case is
// drawn from a seed printed with any failure: GE_GRAINE=<seed> replays a run,
// GE_CAS_PROPRIETES=<n> draws n times as many cases.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ParametresRegionaux.h"
#include "ReferenceExacte.h"
#include "Tirages.h"
#include "UClassesGestionEntreprise.h"
#include "VirguleFlottante.h"

using namespace reference;

namespace {

using tirages::Cas;
using tirages::Compteur;
using tirages::Echapper;
using tirages::Graine;

std::string Graines() {
    return "GE_GRAINE=" + std::to_string(Graine());
}

std::string Bits(Etendu x) {
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%04X:%016llX",
                  x.ExposantBiaise() | (x.Negatif() ? 0x8000u : 0u),
                  static_cast<unsigned long long>(x.Significande()));
    return tampon;
}

std::string Bits(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    char tampon[24];
    std::snprintf(tampon, sizeof tampon, "%016llX", static_cast<unsigned long long>(b));
    return tampon;
}

// ---------------------------------------------------------------------------
// One text through each conversion, both sides compared.

::testing::AssertionResult MemeDecimal(const std::string& texte, const std::string& sep) {
    Etendu p;
    const bool ok = TexteVersDecimal(texte, sep, p);
    const auto r = LireDecimal(texte, sep);
    if (ok != r.has_value()) {
        return ::testing::AssertionFailure()
               << "decimal " << Echapper(texte) << " sep \"" << sep << "\": production "
               << (ok ? "converts" : "fails") << ", reference " << (r ? "converts" : "fails");
    }
    if (ok && !MemesBitsEtendu(p, VersEtendu(*r))) {
        return ::testing::AssertionFailure()
               << "decimal " << Echapper(texte) << " sep \"" << sep << "\": production " << Bits(p)
               << ", reference " << Bits(VersEtendu(*r));
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MemeMontant(const std::string& texte, const std::string& sep) {
    Montant p = 0;
    const bool ok = TexteVersMontant(texte, sep, p);
    const auto r = LireMontant(texte, sep);
    if (ok != r.has_value() || (ok && p != *r)) {
        auto echec = ::testing::AssertionFailure()
                     << "amount " << Echapper(texte) << " sep \"" << sep << "\": production ";
        echec << (ok ? std::to_string(p) : std::string("fails")) << ", reference "
              << (r ? std::to_string(*r) : std::string("fails"));
        return echec;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MemeTaux(const std::string& texte, const std::string& sep) {
    double p = 0;
    const bool ok = TexteVersTaux(texte, sep, p);
    const auto r = LireTaux(texte, sep);
    if (ok != r.has_value()) {
        return ::testing::AssertionFailure()
               << "rate " << Echapper(texte) << " sep \"" << sep << "\": production "
               << (ok ? "converts" : "fails") << ", reference " << (r ? "converts" : "fails");
    }
    if (ok) {
        const double attendu = VersDouble(*r);
        if (std::memcmp(&p, &attendu, sizeof p) != 0) {
            return ::testing::AssertionFailure()
                   << "rate " << Echapper(texte) << " sep \"" << sep << "\": production " << Bits(p)
                   << ", reference " << Bits(attendu);
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MemeEntier(const std::string& texte) {
    std::int32_t p = 0;
    const bool ok = TexteVersEntier(texte, p);
    const auto r = LireEntier(texte);
    if (ok != r.has_value() || (ok && p != *r)) {
        auto echec = ::testing::AssertionFailure()
                     << "integer " << Echapper(texte) << ": production ";
        echec << (ok ? std::to_string(p) : std::string("fails")) << ", reference "
              << (r ? std::to_string(*r) : std::string("fails"));
        return echec;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MemeTexte(Etendu x, const std::string& sep) {
    const std::string p = NombreVersTexte(x, sep);
    const std::string r = EcrireNombre(DepuisEtendu(x), sep);
    if (p != r) {
        return ::testing::AssertionFailure()
               << "number " << Bits(x) << " sep \"" << sep << "\": production \"" << p
               << "\", reference \"" << r << "\"";
    }
    if (x.EstFini()) {
        Etendu relu;
        if (!TexteVersDecimal(p, sep, relu)) {
            return ::testing::AssertionFailure()
                   << "number " << Bits(x) << " written \"" << p << "\" does not read back";
        }
    }
    return ::testing::AssertionSuccess();
}

// Runs every text conversion on the text under both separators.
::testing::AssertionResult ToutesLesLectures(const std::string& texte) {
    for (const char* sep : {",", ".", "\xD9\xAB"}) {
        if (auto r = MemeDecimal(texte, sep); !r) {
            return r;
        }
        if (auto r = MemeMontant(texte, sep); !r) {
            return r;
        }
        if (auto r = MemeTaux(texte, sep); !r) {
            return r;
        }
    }
    return MemeEntier(texte);
}

// ---------------------------------------------------------------------------
// Generators

class Generateur : public tirages::Tirage {
public:
    explicit Generateur(const char* nom) : Tirage(Graine(), nom) {}

    // A decimal text of 1 to 40 digits, the separator anywhere or absent,
    // maybe a sign, an exponent near the 500 rule or the range, spaces.
    std::string TexteDecimal(const std::string& sep) {
        std::string r;
        if (Piece(15)) {
            r.append(static_cast<size_t>(Entre(1, 3)), ' ');
        }
        if (Piece(30)) {
            r += Piece() ? '-' : '+';
        }
        const long n = Entre(1, 40);
        std::string chiffres = Chiffres(n);
        if (Piece(30)) { // leading zeros push the significant digits right
            chiffres.insert(0, static_cast<size_t>(Entre(1, 30)), '0');
        }
        if (Piece(70)) {
            chiffres.insert(static_cast<size_t>(Entre(0, static_cast<long>(chiffres.size()))), sep);
        }
        r += chiffres;
        if (Piece(50)) {
            r += Piece() ? 'E' : 'e';
            const int signe = static_cast<int>(Entre(0, 2));
            if (signe == 1) {
                r += '-';
            } else if (signe == 2) {
                r += '+';
            }
            static const std::vector<std::string> exposants = {
                "",     "0",    "5",    "17",   "308",  "309",   "499",  "0499",
                "500",  "0500", "501",  "4999", "5000", "04999", "4931", "4932",
                "4933", "4950", "4951", "4952", "4965", "4966",  "4600", "00000000000012",
                "324",  "325"};
            if (Piece(60)) {
                r += Parmi(exposants);
            } else {
                r += std::to_string(Entre(0, 5100));
            }
        }
        if (Piece(15)) {
            r.append(static_cast<size_t>(Entre(1, 3)), ' ');
        }
        return r;
    }

    // The exact decimal text of num / 10^echelle.
    static std::string Exact(const mpz_class& num, long echelle, const std::string& sep) {
        const bool negatif = num < 0;
        std::string c = mpz_class(abs(num)).get_str();
        if (static_cast<long>(c.size()) <= echelle) {
            c.insert(0, static_cast<size_t>(echelle - static_cast<long>(c.size()) + 1), '0');
        }
        std::string r = negatif ? "-" : "";
        r += c.substr(0, c.size() - static_cast<size_t>(echelle));
        if (echelle > 0) {
            r += sep;
            r += c.substr(c.size() - static_cast<size_t>(echelle));
        }
        return r;
    }

    std::int64_t Montant64() {
        switch (Entre(0, 3)) {
        case 0:
            return static_cast<std::int64_t>(Brut());
        case 1:
            return Entre(-1000000000000L, 1000000000000L);
        case 2:
            return static_cast<std::int64_t>(Brut() >> Entre(1, 63)) * (Piece() ? 1 : -1);
        default: {
            const std::int64_t bord = Piece() ? std::numeric_limits<std::int64_t>::max()
                                              : std::numeric_limits<std::int64_t>::min();
            return bord + (bord > 0 ? -Entre(0, 100000) : Entre(0, 100000));
        }
        }
    }
};

// Mostly the comma or the point; now and then a separator of two bytes (the
// Arabic decimal separator), as some regional settings give.
std::string Separateur(Generateur& g) {
    const int tirage = static_cast<int>(g.Entre(0, 19));
    return tirage == 0 ? "\xD9\xAB" : (tirage % 2 == 0 ? "," : ".");
}

// ---------------------------------------------------------------------------
// Properties

TEST(Proprietes, TextesDecimauxAleatoires) {
    Generateur g("decimaux");
    Compteur compteur;
    for (int i = 0; i < Cas(6000); ++i) {
        const std::string sep = Separateur(g);
        // Now and then the other separator, which must fail where it shows.
        const std::string texte =
            g.TexteDecimal(g.Piece(90) ? sep : std::string(sep == "," ? "." : ","));
        if (!compteur.Continuer(MemeDecimal(texte, sep)) ||
            !compteur.Continuer(MemeMontant(texte, sep)) ||
            !compteur.Continuer(MemeTaux(texte, sep))) {
            break;
        }
    }
}

TEST(Proprietes, MontantsAuxBordsDuRange64Bits) {
    Generateur g("bords64");
    Compteur compteur;
    for (int i = 0; i < Cas(3000); ++i) {
        const std::string sep = Separateur(g);
        std::string texte;
        const std::int64_t brut = g.Montant64();
        switch (g.Entre(0, 3)) {
        case 0: // the exact count
            texte = Generateur::Exact(brut, 4, sep);
            break;
        case 1: // with further decimals between two counts
            texte = Generateur::Exact(brut, 4, sep) + g.Chiffres(g.Entre(1, 6));
            break;
        case 2: // the largest amounts written by hand
            texte = std::string(g.Piece() ? "-" : "") + "92233720368547" + g.Chiffres(1) + sep +
                    "580" + g.Chiffres(g.Entre(0, 4));
            break;
        default: // in scientific notation
            texte = "9" + sep + "22337203685477" + g.Chiffres(g.Entre(0, 8)) + "E" +
                    std::to_string(g.Entre(13, 15));
            break;
        }
        if (!compteur.Continuer(MemeMontant(texte, sep))) {
            break;
        }
    }
}

TEST(Proprietes, MoitiesExactesEnBaseDeux) {
    // (m + j / 2^b) / 10000 written exactly: the product with 10000 lands on
    // or next to a half, which must go to the even neighbour.
    Generateur g("moities");
    Compteur compteur;
    for (int i = 0; i < Cas(3000); ++i) {
        const std::string sep = Separateur(g);
        const long b = g.Entre(1, 8);
        const long j = 2 * g.Entre(0, (1L << (b - 1)) - 1) + 1;
        mpz_class m = mpz_class(static_cast<long>(g.Montant64() >> g.Entre(0, 62)));
        mpz_class num = (m << b) + (m < 0 ? -j : j);
        mpz_class cinq;
        mpz_ui_pow_ui(cinq.get_mpz_t(), 5, static_cast<unsigned long>(b));
        const std::string texte = Generateur::Exact(num * cinq, 4 + b, sep);
        if (!compteur.Continuer(MemeMontant(texte, sep)) ||
            !compteur.Continuer(MemeDecimal(texte, sep))) {
            break;
        }
    }
}

TEST(Proprietes, BordsDuFormatEtendu) {
    // Overflow near 10^4932, subnormals down to 10^-4951, then 0; rates
    // around the double range.
    Generateur g("etendu");
    Compteur compteur;
    for (int i = 0; i < Cas(1500); ++i) {
        const std::string sep = Separateur(g);
        std::string texte = g.Chiffres(g.Entre(1, 25));
        if (g.Piece()) {
            texte.insert(static_cast<size_t>(g.Entre(0, static_cast<long>(texte.size()))), sep);
        }
        long e;
        switch (g.Entre(0, 3)) {
        case 0:
            e = g.Entre(4900, 4999);
            break;
        case 1:
            e = -g.Entre(4900, 4999);
            break;
        case 2:
            e = g.Entre(290, 330) * (g.Piece() ? 1 : -1);
            break;
        default:
            e = -g.Entre(4600, 4999);
            break;
        }
        texte += "E" + std::to_string(e);
        if (!compteur.Continuer(MemeDecimal(texte, sep)) ||
            !compteur.Continuer(MemeTaux(texte, sep))) {
            break;
        }
    }
}

TEST(Proprietes, EntiersAuxBordsDe32Bits) {
    Generateur g("entiers");
    Compteur compteur;
    const std::vector<std::string> prefixes = {"$", "x", "X", "0x", "0X"};
    for (int i = 0; i < Cas(4000); ++i) {
        std::string texte = g.Piece(20) ? std::string(static_cast<size_t>(g.Entre(1, 3)), ' ') : "";
        const long long bord = g.Parmi(std::vector<long long>{
            0, 2147483647LL, 2147483648LL, 4294967295LL, 4294967296LL, 1LL << 40});
        const long long v = bord + g.Entre(-3, 3);
        if (g.Piece()) {
            char hex[32];
            std::snprintf(hex, sizeof hex, g.Piece() ? "%llx" : "%llX",
                          static_cast<unsigned long long>(v < 0 ? -v : v));
            texte += (v < 0 && g.Piece(30) ? "-" : "") + g.Parmi(prefixes) +
                     std::string(g.Piece(20) ? static_cast<size_t>(g.Entre(1, 12)) : 0, '0') + hex;
        } else {
            const long long signe = g.Piece() ? -1 : 1;
            texte += (signe < 0 ? "-" : (g.Piece(20) ? "+" : "")) +
                     std::string(g.Piece(20) ? static_cast<size_t>(g.Entre(1, 12)) : 0, '0') +
                     std::to_string(v < 0 ? -v : v);
        }
        if (g.Piece(5)) {
            texte += ' ';
        }
        if (!compteur.Continuer(MemeEntier(texte))) {
            break;
        }
    }
}

TEST(Proprietes, NombresEnTexte) {
    // Random patterns over every exponent (subnormals included), then values
    // whose 16th to 18th digits sit on the two rounding steps.
    Generateur g("ecriture");
    Compteur compteur;
    for (int i = 0; i < Cas(3000); ++i) {
        const std::string sep = Separateur(g);
        Etendu x;
        if (g.Piece(60)) {
            const std::uint64_t significande = g.Brut() | (1ULL << 63);
            long champ = g.Piece(10) ? 0 : g.Entre(1, 0x7FFE);
            if (g.Piece(30)) {
                champ = 16383 + g.Entre(-70, 70); // around 1, where fixed notation lives
            }
            const std::uint64_t s = champ == 0 ? (significande >> g.Entre(1, 63)) : significande;
            x = Etendu::DepuisChamps(g.Piece(), static_cast<std::uint16_t>(champ), s);
        } else {
            std::string texte = g.Chiffres(15) +
                                g.Parmi(std::vector<std::string>{"5", "4", "50", "49", "500", "499",
                                                                 "9", "95", "05", "15"}) +
                                g.Chiffres(g.Entre(0, 4));
            if (g.Piece(30)) {
                texte = std::string(g.Entre(1, 15), '9') + "5";
            }
            texte += "E" + std::to_string(g.Entre(-25, 5) - static_cast<long>(texte.size()) + 15);
            const auto v = LireDecimal(texte, ',');
            if (!v) {
                continue;
            }
            x = VersEtendu(*v);
            if (g.Piece()) {
                x = x.Oppose();
            }
        }
        if (!compteur.Continuer(MemeTexte(x, sep))) {
            break;
        }
    }
    const Etendu plusGrand = Etendu::DepuisChamps(false, 0x7FFE, ~0ULL);
    const Etendu infini = Etendu::DepuisChamps(false, 0x7FFF, 1ULL << 63);
    std::vector<Etendu> bords = {Etendu(),
                                 Etendu().Oppose(),
                                 plusGrand,
                                 plusGrand.Oppose(),
                                 Etendu::DepuisChamps(false, 1, 1ULL << 63),
                                 Etendu::DepuisChamps(false, 0, 1),
                                 infini,
                                 infini.Oppose()};
    for (const char* texte : {"1E15", "999999999999999,5", "1E-4", "9,99999999999999E-5"}) {
        bords.push_back(VersEtendu(*LireDecimal(texte, ',')));
    }
    for (const Etendu x : bords) {
        EXPECT_TRUE(MemeTexte(x, ",")) << Graines();
    }
}

TEST(Proprietes, NombresEnTexteLoinDeUn) {
    // Far from 1 the digits come from an approximation, which must give way
    // wherever it cannot decide: values whose leading 19 digits are exact
    // (5^j c 2^t with 10^(q-18) dividing it, the rest zero, now and then a
    // tie of the 18th digit) and their neighbours one unit away; then digits
    // on the two rounding steps, scaled to either end of the range.
    Generateur g("ecriture-loin");
    Compteur compteur;
    for (int i = 0; i < Cas(3000); ++i) {
        const std::string sep = Separateur(g);
        Etendu x;
        if (g.Piece()) {
            const int j = static_cast<int>(g.Entre(0, 27));
            std::uint64_t cinq = 1;
            for (int r = 0; r < j; ++r) {
                cinq *= 5;
            }
            const std::uint64_t c = 1 + g.Brut() % (~std::uint64_t{0} / cinq);
            const std::uint64_t m = cinq * c + static_cast<std::uint64_t>(g.Entre(-1, 1));
            if (m == 0) {
                continue;
            }
            const int bits = 64 - __builtin_clzll(m);
            // 2^t above 2^64, past the integers of two words.
            const long t = g.Entre(65, 140);
            x = Etendu::DepuisChamps(g.Piece(), static_cast<std::uint16_t>(16383 + t + bits - 1),
                                     m << (64 - bits));
        } else {
            std::string texte = g.Chiffres(15) +
                                g.Parmi(std::vector<std::string>{"5", "4", "50", "49", "500", "499",
                                                                 "9", "95", "05", "15"}) +
                                g.Chiffres(g.Entre(0, 4));
            if (g.Piece(30)) {
                texte = std::string(g.Entre(1, 15), '9') + "5";
            }
            const long e = g.Piece() ? g.Entre(20, 4931) : -g.Entre(20, 4950);
            texte += "E" + std::to_string(e - static_cast<long>(texte.size()) + 1);
            const auto v = LireDecimal(texte, ',');
            if (!v) {
                continue;
            }
            x = VersEtendu(*v);
        }
        if (!compteur.Continuer(MemeTexte(x, sep))) {
            break;
        }
    }
}

// The texts a salary is built from, with the reference's own values.
struct Saisie {
    std::string base, anciennete, taux, prime, chiffreAffaires;
};

std::string Decrire(const Saisie& s) {
    return "base " + Echapper(s.base) + " seniority " + Echapper(s.anciennete) + " rate " +
           Echapper(s.taux) + " bonus " + Echapper(s.prime) + " turnover " +
           Echapper(s.chiffreAffaires);
}

// Production's salary and label, or nullopt for the invalid-operation error.
std::optional<std::pair<Montant, std::string>> SalaireProduction(const TEmploye& e) {
    try {
        const Montant m = e.CalculerSalaire();
        return std::make_pair(m, e.Libelle());
    } catch (const EInvalidOp&) {
        return std::nullopt;
    }
}

TEST(Proprietes, Salaires) {
    DefinirSeparateurDecimal(",");
    Generateur g("salaires");
    Compteur compteur;
    for (int i = 0; i < Cas(1500); ++i) {
        Saisie s;
        s.base = Generateur::Exact(
            g.Piece(70) ? g.Entre(-100000000000L, 100000000000L) : g.Montant64(), 4, ",");
        const std::int32_t anc = g.Piece(60) ? static_cast<std::int32_t>(g.Entre(-50, 50))
                                             : static_cast<std::int32_t>(g.Brut());
        s.anciennete = std::to_string(anc);
        s.prime = Generateur::Exact(
            g.Piece(70) ? g.Entre(-100000000000L, 100000000000L) : g.Montant64(), 4, ",");
        s.chiffreAffaires = Generateur::Exact(g.Montant64() >> g.Entre(0, 3), 4, ",");
        const auto base = LireMontant(s.base, ',');
        if (g.Piece(30) && base && anc != 0) {
            // Aim seniority × rate at the edge of the range.
            const mpz_class cible =
                mpz_class(g.Piece() ? "9223372036854775807" : "-9223372036854775808") +
                g.Entre(-3, 3) - static_cast<long>(*base);
            mpz_class num = cible * mpz_class("100000000000000000000");
            num /= mpz_class(static_cast<long>(anc)) * 10000;
            s.taux = Generateur::Exact(num, 20, ",");
        } else {
            s.taux = g.TexteDecimal(",");
        }
        const auto taux = LireTaux(s.taux, ',');
        const auto prime = LireMontant(s.prime, ',');
        const auto ca = LireMontant(s.chiffreAffaires, ',');
        if (!base || !taux || !prime || !ca) {
            continue;
        }
        TFiliale filiale;
        ASSERT_TRUE(filiale.Initialiser("Lyon", s.taux)) << Decrire(s);
        const bool rattache = g.Piece(85);
        const Flottant* tauxRef = rattache ? &*taux : nullptr;
        const std::string prefixe = rattache ? "Nom-Lyon-" : "Nom-";

        auto verifier = [&](const char* genre, TEmploye& e, std::optional<std::int64_t> attendu) {
            if (rattache) {
                e.SetFiliale(&filiale);
            }
            const auto obtenu = SalaireProduction(e);
            ::testing::AssertionResult r = ::testing::AssertionSuccess();
            if (obtenu.has_value() != attendu.has_value() ||
                (obtenu && (obtenu->first != *attendu ||
                            obtenu->second != prefixe + TexteSalaire(*attendu, ',')))) {
                r = ::testing::AssertionFailure()
                    << genre << " " << Decrire(s) << (rattache ? "" : " unattached")
                    << ": production "
                    << (obtenu ? std::to_string(obtenu->first) + " '" + obtenu->second + "'"
                               : std::string("EInvalidOp"))
                    << ", reference "
                    << (attendu ? std::to_string(*attendu) + " '" + prefixe +
                                      TexteSalaire(*attendu, ',') + "'"
                                : std::string("EInvalidOp"));
            }
            return compteur.Continuer(r);
        };
        TEmployeBureau bureau;
        ASSERT_TRUE(bureau.Initialiser("Nom", s.base, s.anciennete));
        TCadre cadre;
        ASSERT_TRUE(cadre.Initialiser("Nom", s.base, s.anciennete, s.prime));
        TCommercial commercial;
        ASSERT_TRUE(commercial.Initialiser("Nom", s.base, s.chiffreAffaires));
        if (!verifier("office", bureau, SalaireBureau(*base, anc, tauxRef)) ||
            !verifier("executive", cadre, SalaireCadre(*base, anc, tauxRef, *prime)) ||
            !verifier("salesperson", commercial, SalaireCommercial(*base, *ca))) {
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// Hostile texts: each either converts by the rules or fails, the same way on
// both sides, and nothing crashes.

TEST(EntreesHostiles, SignesEtSeparateursPartout) {
    // Every text of up to five characters over digits, signs, both
    // separators, the exponent letter and the space.
    const std::string alphabet = "1-+,.E ";
    Compteur compteur;
    std::vector<std::string> niveau = {""};
    for (int longueur = 0; longueur <= 5; ++longueur) {
        std::vector<std::string> suivant;
        for (const auto& texte : niveau) {
            if (!compteur.Continuer(MemeDecimal(texte, ",")) ||
                !compteur.Continuer(MemeDecimal(texte, ".")) ||
                !compteur.Continuer(MemeMontant(texte, ","))) {
                return;
            }
            for (char c : alphabet) {
                suivant.push_back(texte + c);
            }
        }
        niveau.swap(suivant);
    }
}

TEST(EntreesHostiles, EntiersSignesEtPrefixesPartout) {
    const std::string alphabet = "10-+$xXF ,";
    Compteur compteur;
    std::vector<std::string> niveau = {""};
    for (int longueur = 0; longueur <= 4; ++longueur) {
        std::vector<std::string> suivant;
        for (const auto& texte : niveau) {
            if (!compteur.Continuer(MemeEntier(texte))) {
                return;
            }
            for (char c : alphabet) {
                suivant.push_back(texte + c);
            }
        }
        niveau.swap(suivant);
    }
}

struct CasHostile {
    std::string texte;
    bool decimalLu; // converts as decimal text under the comma
    bool entierLu;  // converts as integer text
};

TEST(EntreesHostiles, TextesExtremes) {
    const std::string cent_mille(100000, '1');
    const CasHostile cas[] = {
        {cent_mille, false, false},                          // beyond the range
        {std::string(99999, ' ') + "5", true, true},         // leading spaces
        {"5" + std::string(99999, ' '), true, false},        // trailing spaces
        {std::string(99999, '0') + "7", true, true},         // leading zeros
        {"0," + std::string(99997, '0') + "1", true, false}, // 10^-99998: reads as 0
        {std::string(100000, '-'), false, false},
        {std::string(100000, ','), false, false},
        {"$" + std::string(99990, '0') + "FF", false, true}, // 255
        {"1," + std::string(5000, '0'), false, false},       // digits overflow first
        {std::string("5\0", 2), false, false},               // embedded NUL
        {"\t5", false, false},
        {"5\t", false, false},
        {"5\n", false, false},
        {"\r\n5", false, false},
        {"\x7F"
         "5",
         false, false},
        {"\xFF"
         "5",
         false, false},          // invalid UTF-8
        {"5\xC3", false, false}, // truncated sequence
        {"\xC2\xA0"
         "5",
         false, false},                 // no-break space
        {"\xD9\xA5", false, false},     // Arabic-Indic five
        {"\xDB\xB5", false, false},     // extended Arabic-Indic five
        {"\xEF\xBC\x95", false, false}, // fullwidth five
        {"\xE0\xA5\xAB", false, false}, // Devanagari five
        {"1\xE2\x80\xAF"
         "000",
         false, false}, // narrow no-break space
        {"\xE2\x88\x92"
         "5",
         false, false}, // minus sign
        {"5E\xEF\xBC\x95", false, false},
        {"- 5", false, false},
        {"5-", false, false},
        {"5E5E5", false, false},
        {"5,5,5", false, false},
        {"++5", false, false},
        {"E5", false, false},
        {",E5", true, false},
        {"Infinity", false, false},
        {"NAN", false, false},
        {"0x10", false, true},
        {"1\xD9\xAB"
         "5",
         false, false}, // the two-byte separator, read only under it
        {"1\xD9"
         "5",
         false, false}, // half of it
        {"1\xAB"
         "5",
         false, false},
    };
    for (const auto& c : cas) {
        EXPECT_TRUE(ToutesLesLectures(c.texte)) << Graines();
        Etendu v;
        std::int32_t n;
        EXPECT_EQ(TexteVersDecimal(c.texte, ",", v), c.decimalLu) << Echapper(c.texte);
        EXPECT_EQ(TexteVersEntier(c.texte, n), c.entierLu) << Echapper(c.texte);
    }
}

} // namespace
