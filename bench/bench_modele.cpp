// The model's number texts against glibc on the same inputs, the cost of
// adding the N-th subsidiary or employee against a bare container doing the
// least any implementation must (a hashed byte-equality lookup, an append),
// the first lookup after a change of locale against computing every key's
// comparison form alone, and the same additions with locations forged to
// collide under the standard library's hash, against the index as it was.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ClesForgees.h"
#include "ComparaisonLocale.h"
#include "EcritureNombres.h"
#include "LectureNombres.h"
#include "Outils.h"
#include "ParametresRegionaux.h"
#include "Rapport.h"
#include "UClassesGestionEntreprise.h"

namespace {

// Both sides read a point: glibc runs under the C locale, the model with the
// point as its separator, so every input is the very same text.
struct CasTexte {
    const char* nom;
    // Must be NUL-terminated and outlive the run: the benchmarks keep only a pointer or a view of
    // it, and the C functions get no length.
    const char* texte;
};

const CasTexte kMontants[] = {
    {"court", "2500.5"},
    {"long", "1234567890.123456789012"},
    {"exposant", "2.50055E3"},
};
const CasTexte kTaux[] = {
    {"court", "12.5"},
    {"long", "53.72108390000000000001"},
    {"exposant", "9E20"},
};
const CasTexte kEntiers[] = {
    {"court", "12"},
    {"long", "-2147483648"},
    {"hexadécimal", "0x1F"},
};

// Each value given by its text, which the model reads into its extended type
// and glibc into its long double; or, at the extended range's ends, by its
// exponent field and significand, the same bits on both sides.
struct CasNombre {
    const char* nom;
    // Null selects the two fields below instead of a text. ValeurModele and ValeurGlibc test it
    // the same way, so both sides start from the same value.
    const char* texte;
    std::uint16_t champ = 0;
    std::uint64_t significande = 0;
};
const CasNombre kNombres[] = {
    {"salaire 2500,5", "2500.5"},
    {"long 123456789012,3456", "123456789012.3456"},
    {"exposant 1,5E-7", "1.5E-7"},
    {"très grand 1E300", "1E300"},
    {"très petit 1E-300", "1E-300"},
    {"plus grand fini 1,19E4932", nullptr, 0x7FFE, ~std::uint64_t{0}},
    {"sous-normal min 3,65E-4951", nullptr, 0, 1},
};

Etendu ValeurModele(const CasNombre& cas) {
    Etendu valeur;
    if (cas.texte != nullptr) {
        // The separator is passed explicitly, so this reading does not depend on the one set in
        // main.
        TexteVersDecimal(cas.texte, ".", valeur);
        return valeur;
    }
    return Etendu::DepuisChamps(false, cas.champ, cas.significande);
}

// The same value as glibc's long double: significand x 2^(field - 16383 - 63),
// a field of 0 counting as 1.
long double ValeurGlibc(const CasNombre& cas) {
    if (cas.texte != nullptr) {
        return std::strtold(cas.texte, nullptr);
    }
    // The largest finite value has field 32766, so its exponent is 32766 - 16383 - 63 = 16320 and
    // the result (2^64 - 1) x 2^16320. The smallest subnormal has field 0, counted as 1, which
    // gives 1 x 2^-16445.
    const int exposant = (cas.champ == 0 ? 1 : cas.champ) - Etendu::kBiais - 63;
    return std::ldexp(static_cast<long double>(cas.significande), exposant);
}

// Gives for instance "texte vers montant court '2500.5'". The text is needed in the name: amounts
// and rates both have cases called "court", "long" and "exposant", and their strtold references
// would otherwise bear the same names. A pair designates its two benchmarks by these strings, so
// registration and pair must use the same one.
std::string Nom(const char* prefixe, const char* cas, const char* texte) {
    return std::string(prefixe) + " " + cas + " '" + texte + "'";
}

// glibc's reading of the same text: the reference of both number readings.
void EnregistrerStrtold(const std::string& nom, std::string_view texte) {
    benchmark::RegisterBenchmark(nom.c_str(), [texte](benchmark::State& etat) {
        for (auto _ : etat) {
            const char* t = texte.data();
            // Hiding the pointer from the optimizer keeps it from computing the result once for
            // the whole loop; passing on the value and the end pointer keeps the call from being
            // dropped.
            benchmark::DoNotOptimize(t);
            char* fin = nullptr;
            long double valeur = std::strtold(t, &fin);
            benchmark::DoNotOptimize(valeur);
            benchmark::DoNotOptimize(fin);
        }
    });
}

// glibc's writing of the same value: the reference of the number writing.
void EnregistrerSnprintf(const std::string& nom, const char* format, long double valeur) {
    benchmark::RegisterBenchmark(nom.c_str(), [format, valeur](benchmark::State& etat) {
        // Large enough for both formats: "%.17Le" writes at most a sign, eighteen digits, a point
        // and an exponent such as "e-4951", about 26 characters.
        char tampon[64];
        for (auto _ : etat) {
            long double v = valeur;
            benchmark::DoNotOptimize(v);
            const int longueur = std::snprintf(tampon, sizeof tampon, format, v);
            benchmark::DoNotOptimize(longueur);
            benchmark::DoNotOptimize(tampon);
        }
    });
}

// Reading the longest amount against the C library's strtold, each with a
// goal of its own: glibc's on Linux, mingw-w64's on Windows.
#ifdef _WIN32
constexpr double kObjectifLecture = 0.5;
#else
// The largest accepted ratio of the model's time to the reference's: 0.6 asks the model to take at
// most 60 % of strtold's time. In a pair, 0.0 in this place sets no goal.
constexpr double kObjectifLecture = 0.6;
#endif

// Only registers the benchmarks and notes which ones to compare; the timed bodies run later, from
// main. The lambdas therefore capture by value, since the loop variables are gone by then.
void EnregistrerConversions(std::vector<SectionMesures>& sections) {
    SectionMesures lecture{"Lecture des nombres (modèle contre la bibliothèque C, mêmes textes)",
                           {}};
    for (const CasTexte& cas : kMontants) {
        const std::string nom = Nom("texte vers montant", cas.nom, cas.texte);
        const std::string reference = Nom("strtold", cas.nom, cas.texte);
        const std::string_view texte = cas.texte;
        benchmark::RegisterBenchmark(nom.c_str(), [texte](benchmark::State& etat) {
            Montant montant = 0;
            for (auto _ : etat) {
                std::string_view t = texte;
                benchmark::DoNotOptimize(t);
                const bool lu = TexteVersMontant(t, montant);
                benchmark::DoNotOptimize(lu);
                benchmark::DoNotOptimize(montant);
            }
        });
        EnregistrerStrtold(reference, texte);
        // The 22-digit amount, the longest an amount is written with.
        const bool long22 = std::string_view(cas.nom) == "long";
        lecture.paires.push_back({nom, reference, long22 ? kObjectifLecture : 0.0});
    }
    for (const CasTexte& cas : kTaux) {
        const std::string nom = Nom("texte vers taux", cas.nom, cas.texte);
        const std::string reference = Nom("strtold", cas.nom, cas.texte);
        const std::string_view texte = cas.texte;
        benchmark::RegisterBenchmark(nom.c_str(), [texte](benchmark::State& etat) {
            double taux = 0;
            for (auto _ : etat) {
                std::string_view t = texte;
                benchmark::DoNotOptimize(t);
                const bool lu = TexteVersTaux(t, taux);
                benchmark::DoNotOptimize(lu);
                benchmark::DoNotOptimize(taux);
            }
        });
        EnregistrerStrtold(reference, texte);
        lecture.paires.push_back({nom, reference});
    }
    for (const CasTexte& cas : kEntiers) {
        const std::string nom = Nom("texte entier", cas.nom, cas.texte);
        const std::string reference = Nom("strtol", cas.nom, cas.texte);
        const std::string_view texte = cas.texte;
        benchmark::RegisterBenchmark(nom.c_str(), [texte](benchmark::State& etat) {
            std::int32_t entier = 0;
            for (auto _ : etat) {
                std::string_view t = texte;
                benchmark::DoNotOptimize(t);
                const bool lu = TexteVersEntier(t, entier);
                benchmark::DoNotOptimize(lu);
                benchmark::DoNotOptimize(entier);
            }
        });
        // Written out here because EnregistrerStrtold reads a floating-point value, while whole
        // numbers are compared with strtol.
        benchmark::RegisterBenchmark(reference.c_str(), [texte](benchmark::State& etat) {
            for (auto _ : etat) {
                const char* t = texte.data();
                benchmark::DoNotOptimize(t);
                char* fin = nullptr;
                // Base 0 lets the prefix choose the base, so "0x1F" is read as 31; base 10 would
                // stop at the "x" and return 0.
                long valeur = std::strtol(t, &fin, 0);
                benchmark::DoNotOptimize(valeur);
                benchmark::DoNotOptimize(fin);
            }
        });
        lecture.paires.push_back({nom, reference});
    }
    sections.push_back(lecture);

    // glibc's %.15Lg writes the digits the model writes (only the exponent's
    // spelling differs); %.17Le, with its eighteen digits, stays as a second
    // reference.
    SectionMesures ecriture{"Écriture des nombres (modèle contre snprintf(\"%.15Lg\"), "
                            "qui écrit les mêmes chiffres, et snprintf(\"%.17Le\"))",
                            {}};
    for (const CasNombre& cas : kNombres) {
        const std::string nom = std::string("nombre vers texte ") + cas.nom;
        // The text is read once, at registration, so that only the writing is timed.
        const Etendu valeur = ValeurModele(cas);
        benchmark::RegisterBenchmark(nom.c_str(), [valeur](benchmark::State& etat) {
            for (auto _ : etat) {
                Etendu v = valeur;
                benchmark::DoNotOptimize(v);
                // The string is built and released within the timed loop, whereas the reference
                // writes into a buffer on the stack: the model's figure includes whatever its
                // result costs to hold.
                std::string texte = NombreVersTexte(v);
                benchmark::DoNotOptimize(texte.data());
            }
        });
        const long double valeurGlibc = ValeurGlibc(cas);
        // The model's benchmark is registered once per value and appears in two pairs, one for
        // each format.
        for (const char* format : {"%.15Lg", "%.17Le"}) {
            const std::string reference = std::string("snprintf ") + format + " " + cas.nom;
            EnregistrerSnprintf(reference, format, valeurGlibc);
            // Every value at most as slow as glibc writing the same digits.
            const bool memesChiffres = std::string_view(format) == "%.15Lg";
            // Only the format with the same digits carries a goal; the other pair is shown for
            // information.
            ecriture.paires.push_back({nom, reference, memesChiffres ? 1.0 : 0.0});
        }
    }
    sections.push_back(ecriture);
}

// ---------------------------------------------------------------------------
// Growth of the lists

const int kTailles[] = {1 << 10, 1 << 18, 1 << 20};

// Locations with accents and several words, all distinct.
std::string Localisation(int i) {
    // The number alone makes the location distinct, and the town only varies the text: i = 7 gives
    // 7 % 6 = 1, hence "Saint-Étienne-000007". Beyond 999999 the number simply takes a seventh
    // digit. i must not be negative, as it chooses the town.
    static const char* const kVilles[] = {"Orléans",  "Saint-Étienne", "Lyon",
                                          "Besançon", "Nîmes",         "Paris"};
    char numero[16];
    std::snprintf(numero, sizeof numero, "-%06d", i);
    return std::string(kVilles[i % 6]) + numero;
}

std::string NomEmploye(int i) {
    char nom[32];
    std::snprintf(nom, sizeof nom, "Employé %06d", i);
    return nom;
}

// A company holding n - 1 subsidiaries whose keys were all compared once, as
// they are after the window checked each addition.
std::map<int, std::unique_ptr<TEntreprise>>& Entreprises() {
    // One company per size, kept until the program ends. The library may call a benchmark's body
    // several times to settle its iteration count, and a million subsidiaries must not be built
    // again at each call. The map is reachable from outside EntrepriseAvantLaNieme because the
    // locale benchmark has to go through the companies already built.
    static std::map<int, std::unique_ptr<TEntreprise>> entreprises;
    return entreprises;
}

// Callers share the returned company and must leave it with n - 1 subsidiaries, or later
// measurements would start from another size.
TEntreprise& EntrepriseAvantLaNieme(int n) {
    std::unique_ptr<TEntreprise>& entreprise = Entreprises()[n];
    if (!entreprise) {
        entreprise = std::make_unique<TEntreprise>();
        // Filled without looking for duplicates, which the distinct locations make needless.
        for (int i = 0; i < n - 1; ++i) {
            auto filiale = std::make_unique<TFiliale>();
            filiale->Initialiser(Localisation(i), "1.5");
            entreprise->AjouterFiliale(std::move(filiale));
        }
        TFiliale sonde;
        sonde.Initialiser("absente", "1");
        // The answer is dropped: the lookup is made for its effect on the index, so that the first
        // timed addition does not pay for the comparison forms of all the keys before it.
        entreprise->ContientFiliale(sonde);
    }
    return *entreprise;
}

// A subsidiary of n - 1 office employees, into which the n-th is added.
TFiliale& FilialeAvantLeNieme(int n) {
    static std::map<int, std::unique_ptr<TFiliale>> filiales;
    std::unique_ptr<TFiliale>& filiale = filiales[n];
    if (!filiale) {
        filiale = std::make_unique<TFiliale>();
        filiale->Initialiser("Lyon", "12.5");
        for (int i = 0; i < n - 1; ++i) {
            auto employe = std::make_unique<TEmployeBureau>();
            employe->Initialiser(NomEmploye(i), std::to_string(1500 + i % 1000), "4");
            // Must come before the move below, after which employe can no longer be relied on to
            // hold the object.
            employe->SetFiliale(filiale.get());
            filiale->AjouterEmploye(std::move(employe));
        }
    }
    return *filiale;
}

// The first lookup after the locale changed folds every key anew, once; the
// floor is the folding alone.
void EnregistrerChangementDeLocale(std::vector<SectionMesures>& sections) {
    // The last size is taken as the largest, so kTailles must stay in increasing order.
    const int n = kTailles[std::size(kTailles) - 1];
    const std::string nom = "recherche après changement de locale, " + Milliers(n) + " filiales";
    const std::string seconde = "recherche suivante, " + Milliers(n) + " filiales";
    const std::string reference = "plancher : " + Milliers(n) + " formes de comparaison";
    // One body serves both cases: with changer true the locale changes before each lookup, and
    // with false the index stays as the previous lookup left it. The change itself happens before
    // the clock starts, so only the lookup's work is timed.
    auto chercher = [n](benchmark::State& etat, bool changer) {
        TEntreprise& entreprise = EntrepriseAvantLaNieme(n);
        TFiliale candidate;
        // No location in the company begins with this town, so the lookup finds no duplicate.
        candidate.Initialiser("Évry", "1.5");
        bool turc = false;
        for (auto _ : etat) {
            if (changer) {
                // Starts from false while the locale in force is fr_FR, so the first pass goes to
                // tr_TR and each pass really changes the locale. Setting the same one twice would
                // not measure a change.
                turc = !turc;
                DefinirLocaleUtilisateur(turc ? "tr_TR" : "fr_FR");
            }
            const auto debut = std::chrono::steady_clock::now();
            const bool doublon = entreprise.ContientFiliale(candidate);
            const auto fin = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(doublon);
            etat.SetIterationTime(Secondes(debut, fin));
        }
        // Back to the other cases' locale, every index rebuilt out of their time.
        DefinirLocaleUtilisateur("fr_FR");
        for (const auto& [taille, autre] : Entreprises()) {
            autre->ContientFiliale(candidate);
        }
    };
    // Four passes go to tr_TR, fr_FR, tr_TR and fr_FR, so both locales weigh the same in the mean.
    benchmark::RegisterBenchmark(nom.c_str(),
                                 [chercher](benchmark::State& etat) { chercher(etat, true); })
        ->UseManualTime()
        ->Iterations(4);
    benchmark::RegisterBenchmark(seconde.c_str(), [chercher](benchmark::State& etat) {
        chercher(etat, false);
    })->UseManualTime();
    benchmark::RegisterBenchmark(reference.c_str(),
                                 [n](benchmark::State& etat) {
                                     std::vector<std::string> cles;
                                     // As many keys as the company holds, made before the clock
                                     // starts, so that writing the locations is not counted in the
                                     // floor.
                                     for (int i = 0; i < n - 1; ++i) {
                                         cles.push_back(Localisation(i));
                                     }
                                     for (auto _ : etat) {
                                         const auto debut = std::chrono::steady_clock::now();
                                         std::vector<std::u16string> formes;
                                         // Reserved at once, so that the floor does not include
                                         // moving the forms as the vector grows. The vector is
                                         // released after the second clock reading, out of the
                                         // measured time.
                                         formes.reserve(cles.size());
                                         for (const std::string& cle : cles) {
                                             formes.push_back(CleComparaison(cle));
                                         }
                                         const auto fin = std::chrono::steady_clock::now();
                                         benchmark::DoNotOptimize(formes.data());
                                         etat.SetIterationTime(Secondes(debut, fin));
                                     }
                                 })
        ->UseManualTime()
        ->Iterations(4);
    // The first pair sets the rebuilding lookup against the bare folding; the second sets the
    // following lookup against the first, to show how little remains once the forms are made.
    sections.push_back(SectionMesures{"Changement de locale : la première recherche refait les "
                                      "formes une fois, contre leur seul calcul",
                                      {{nom, reference}, {seconde, nom}}});
}

void EnregistrerListes(std::vector<SectionMesures>& sections) {
    SectionMesures filiales{"Ajout de la N-ième filiale (recherche du doublon puis ajout), "
                            "contre une table de hachage des octets",
                            {}};
    SectionMesures employes{"Ajout du N-ième employé (libellé puis ajout), contre strtold, "
                            "strtol, snprintf et push_back",
                            {}};
    // With kTailles at 1 << 10, 1 << 18 and 1 << 20, each step compares an operation with itself
    // at the previous size: 256 times more entries, then 4 times more.
    SectionMesures croissance{"Croissance : la même opération pour 256 puis 4 fois plus "
                              "d'entrées (1 = constant)",
                              {}};
    std::string filialePrecedente;
    std::string employePrecedent;
    for (const int n : kTailles) {
        const std::string nomFiliale = Milliers(n) + "e filiale";
        const std::string refFiliale = "plancher : " + Milliers(n) + "e clé, hachage des octets";
        benchmark::RegisterBenchmark(nomFiliale.c_str(), [n](benchmark::State& etat) {
            TEntreprise& entreprise = EntrepriseAvantLaNieme(n);
            // No stored location begins with "Évry", so the lookup finds nothing and the append
            // takes place in each pass.
            const std::string candidate = "Évry-" + std::to_string(n);
            for (auto _ : etat) {
                const auto debut = std::chrono::steady_clock::now();
                // Creating and initialising the subsidiary is part of the timed addition, as is
                // copying the key on the reference's side.
                auto filiale = std::make_unique<TFiliale>();
                filiale->Initialiser(candidate, "1.5");
                const bool doublon = entreprise.ContientFiliale(*filiale);
                if (!doublon) {
                    entreprise.AjouterFiliale(std::move(filiale));
                }
                const auto fin = std::chrono::steady_clock::now();
                etat.SetIterationTime(Secondes(debut, fin));
                // Removed after the clock is read, which brings the company back to n - 1 for the
                // next pass. This relies on the append having taken place: otherwise it would
                // remove one of the original subsidiaries.
                entreprise.SupprimerFiliale(entreprise.Filiales().Count() - 1);
            }
        })->UseManualTime();
        benchmark::RegisterBenchmark(refFiliale.c_str(), [n](benchmark::State& etat) {
            std::unordered_set<std::string> cles;
            for (int i = 0; i < n - 1; ++i) {
                cles.insert(Localisation(i));
            }
            const std::string candidate = "Évry-" + std::to_string(n);
            for (auto _ : etat) {
                const auto debut = std::chrono::steady_clock::now();
                std::string cle = candidate;
                // Looks up, then inserts, to follow the same two steps as the model, although
                // insert alone would already refuse a duplicate.
                if (cles.find(cle) == cles.end()) {
                    cles.insert(std::move(cle));
                }
                const auto fin = std::chrono::steady_clock::now();
                etat.SetIterationTime(Secondes(debut, fin));
                cles.erase(candidate);
            }
        })->UseManualTime();
        // The millionth subsidiary, looked up and added, within a microsecond.
        filiales.paires.push_back({nomFiliale, refFiliale, 0, n == 1 << 20 ? 1000.0 : 0});

        const std::string nomEmploye = Milliers(n) + "e employé";
        const std::string refEmploye = "plancher : " + Milliers(n) + "e libellé glibc";
        benchmark::RegisterBenchmark(nomEmploye.c_str(), [n](benchmark::State& etat) {
            TFiliale& filiale = FilialeAvantLeNieme(n);
            const std::string nom = NomEmploye(n);
            for (auto _ : etat) {
                const auto debut = std::chrono::steady_clock::now();
                auto employe = std::make_unique<TEmployeBureau>();
                employe->Initialiser(nom, "2000", "4");
                employe->SetFiliale(&filiale);
                filiale.AjouterEmploye(std::move(employe));
                const auto fin = std::chrono::steady_clock::now();
                etat.SetIterationTime(Secondes(debut, fin));
                // Takes off the employee just added, so that the next pass is again the n-th
                // addition and the shared subsidiary is left as it was found.
                filiale.SupprimerEmploye(filiale.Employes().Count() - 1);
            }
        })->UseManualTime();
        benchmark::RegisterBenchmark(refEmploye.c_str(), [n](benchmark::State& etat) {
            std::vector<std::pair<std::string, std::unique_ptr<TEmployeBureau>>> libelles;
            for (int i = 0; i < n - 1; ++i) {
                // Null pointers are enough here: the earlier entries only give the vector its
                // size, and their employees are never read.
                libelles.emplace_back(NomEmploye(i) + "-Lyon-2050", nullptr);
            }
            const std::string nom = NomEmploye(n);
            for (auto _ : etat) {
                const auto debut = std::chrono::steady_clock::now();
                auto employe = std::make_unique<TEmployeBureau>();
                // Redoes the label's arithmetic with the C library: 2000 + 4 x 12.5 = 2050, which
                // gives "Employé ...-Lyon-2050". The 12.5 is the rate FilialeAvantLeNieme gives
                // its subsidiary, and the two must stay equal for both sides to write the same
                // digits.
                const long double base = std::strtold("2000", nullptr);
                const long anciennete = std::strtol("4", nullptr, 10);
                const long double salaire = base + static_cast<long double>(anciennete) * 12.5L;
                char chiffres[48];
                std::snprintf(chiffres, sizeof chiffres, "%.15Lg", salaire);
                std::string libelle = nom + "-Lyon-" + chiffres;
                libelles.emplace_back(std::move(libelle), std::move(employe));
                const auto fin = std::chrono::steady_clock::now();
                etat.SetIterationTime(Secondes(debut, fin));
                libelles.pop_back();
            }
        })->UseManualTime();
        employes.paires.push_back({nomEmploye, refEmploye});

        // The first size has no predecessor, so growth pairs begin with the second one.
        if (!filialePrecedente.empty()) {
            croissance.paires.push_back({nomFiliale, filialePrecedente});
            croissance.paires.push_back({nomEmploye, employePrecedent});
        }
        filialePrecedente = nomFiliale;
        employePrecedent = nomEmploye;
    }
    sections.push_back(filiales);
    sections.push_back(employes);
    sections.push_back(croissance);
    EnregistrerChangementDeLocale(sections);
}

// ---------------------------------------------------------------------------
// Forged locations

// The index as it was before its hash was keyed: the standard library's hash
// of the comparison form, linear probing from the hash's low bits, every
// entry with the same hash compared in list order. Only appends and the
// removal of the last entry, which is all the figures need.
class AncienIndex {
public:
    // Walks from the form's own slot to the first free one, keeps the entries whose full hash is
    // equal, then compares the forms themselves. The walk ends because Ajouter leaves at least
    // half of the slots free. The hashes are those of the locale in force when the keys were
    // added, so an index must be filled and searched under one locale.
    bool Contient(const std::string& cle) const {
        const std::u16string forme = CleComparaison(cle);
        const std::size_t empreinte = std::hash<std::u16string>{}(forme);
        std::vector<std::size_t> candidats;
        for (std::size_t i = Debut(empreinte); FCases[i].position != kLibre; i = Suivante(i)) {
            if (FCases[i].empreinte == empreinte) {
                candidats.push_back(FCases[i].position);
            }
        }
        std::sort(candidats.begin(), candidats.end());
        for (const std::size_t position : candidats) {
            // The stored key is folded again for each candidate. With n distinct keys of the same
            // hash, one lookup folds n keys, which is what makes such keys costly here.
            if (CleComparaison(FCles[position]) == forme) {
                return true;
            }
        }
        return false;
    }
    // Does not look for a duplicate: the caller asks Contient first.
    void Ajouter(std::string cle) {
        const Case c{FCles.size(), std::hash<std::u16string>{}(CleComparaison(cle))};
        // Keeps the table at most half full: 16 slots take eight keys, and the ninth, as 2 x 9 >
        // 16, doubles them to 32.
        if (2 * (FCles.size() + 1) > FCases.size()) {
            std::vector<Case> anciennes(2 * FCases.size(), Case{kLibre, 0});
            // The swap comes before the entries are placed again, because Debut and Suivante take
            // their mask from the size of FCases. The kept hashes are reused, so growing folds no
            // key.
            anciennes.swap(FCases);
            for (const Case& ancienne : anciennes) {
                if (ancienne.position != kLibre) {
                    Placer(ancienne);
                }
            }
        }
        Placer(c);
        FEmpreintes.push_back(c.empreinte);
        FCles.push_back(std::move(cle));
    }
    // Backward-shift deletion, as the index did it.
    void SupprimerDerniere() {
        const std::size_t position = FCles.size() - 1;
        std::size_t trou = Debut(FEmpreintes.back());
        // Looks for the position rather than the hash, which other entries may share.
        while (FCases[trou].position != position) {
            trou = Suivante(trou);
        }
        // Simply freeing the slot would cut the run in two, and a lookup would stop at the gap
        // before reaching the entries behind it. The hole is therefore moved along until it meets
        // a free slot.
        for (std::size_t j = Suivante(trou);; j = Suivante(j)) {
            if (FCases[j].position == kLibre) {
                FCases[trou].position = kLibre;
                break;
            }
            const std::size_t debut = Debut(FCases[j].empreinte);
            // An entry stays where it is if its first slot lies after the hole and no further than
            // j, going round the table. With the hole at 3 and j = 5, a first slot of 4 stays and
            // one of 3 moves into the hole. Past the end, with the hole at 15 and j = 1, a first
            // slot of 0 stays and one of 14 moves.
            const bool resteApres =
                trou <= j ? (trou < debut && debut <= j) : (trou < debut || debut <= j);
            if (!resteApres) {
                FCases[trou] = FCases[j];
                trou = j;
            }
        }
        FCles.pop_back();
        FEmpreintes.pop_back();
    }

private:
    struct Case {
        std::size_t position;
        // The full hash, not just the slot: it rules out most neighbours without folding their
        // keys, and gives the new slot when the table grows.
        std::size_t empreinte;
    };
    // The largest size_t, which no index into FCles can reach.
    static constexpr std::size_t kLibre = ~std::size_t{0};
    // The mask stands for a modulo only while the size is a power of two, which starting at 16 and
    // doubling preserves. In 16 slots, hash 35 starts at 3, and slot 15 is followed by 0.
    std::size_t Debut(std::size_t empreinte) const { return empreinte & (FCases.size() - 1); }
    std::size_t Suivante(std::size_t i) const { return (i + 1) & (FCases.size() - 1); }
    // Needs a free slot to stop at, hence the growth before it is called.
    void Placer(Case c) {
        std::size_t i = Debut(c.empreinte);
        while (FCases[i].position != kLibre) {
            i = Suivante(i);
        }
        FCases[i] = c;
    }

    std::vector<Case> FCases = std::vector<Case>(16, Case{kLibre, 0});
    std::vector<std::string> FCles;
    // Runs parallel to FCles, entry for entry, so that the last key's slot is found without
    // folding the key again.
    std::vector<std::size_t> FEmpreintes;
};

// Eight ideographs like the forged texts, drawn at random: the same shape,
// no collision.
std::vector<std::string> IdeogrammesOrdinaires(std::size_t n) {
    // The fixed seed draws the same keys at each call, so both indexes, and successive runs, are
    // measured on the same list.
    std::mt19937_64 hasard(42);
    std::uniform_int_distribution<int> ideogramme(cles_forgees::kPremierIdeogramme,
                                                  cles_forgees::kDernierIdeogramme);
    std::vector<std::string> cles;
    for (std::size_t i = 0; i < n; ++i) {
        char16_t unites[8];
        for (char16_t& u : unites) {
            u = static_cast<char16_t>(ideogramme(hasard));
        }
        cles.push_back(cles_forgees::EnUtf8(unites));
    }
    return cles;
}

// A name for the report and a function that returns n keys, called only when a benchmark runs.
struct FamilleCles {
    const char* nom;
    std::vector<std::string> (*tirer)(std::size_t);
};
// The ordinary family must stay last: EnregistrerClesForgees takes the last entry as its baseline.
const FamilleCles kFamilles[] = {
    {"même hachage std", &cles_forgees::MemeEmpreinte},
    {"même première case std", &cles_forgees::MemePremiereCase},
    {"idéogrammes ordinaires", &IdeogrammesOrdinaires},
};

// The list of subsidiaries' keys as the model holds it, through the index
// of today: the duplicate check then the append, and the removal of the last.
class IndexActuel {
public:
    bool Contient(const std::string& cle) const { return FListe.IndexDe(cle) >= 0; }
    // Only the keys matter to these figures, so no subsidiary goes with them.
    void Ajouter(std::string cle) { FListe.Ajouter(std::move(cle), nullptr); }
    void SupprimerDerniere() { FListe.Supprimer(FListe.Count() - 1); }

private:
    TListeCle<TFiliale> FListe;
};

// The n-th addition (duplicate check, then append) after n - 1 keys, timed
// alone; the keys were compared once, as after the window checked each.
template <typename Index>
void EnregistrerAjout(const std::string& nom, std::vector<std::string> (*tirer)(std::size_t),
                      std::size_t n) {
    benchmark::RegisterBenchmark(nom.c_str(), [tirer, n](benchmark::State& etat) {
        // Of the n keys drawn, the first n - 1 fill the index and the last is the one timed. It
        // must differ from the others: if it were found, nothing would be appended and
        // SupprimerDerniere would take away a key of the initial list.
        const std::vector<std::string> cles = tirer(n);
        Index index;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            index.Ajouter(cles[i]);
        }
        index.Contient("absente");
        for (auto _ : etat) {
            const auto debut = std::chrono::steady_clock::now();
            if (!index.Contient(cles.back())) {
                index.Ajouter(cles.back());
            }
            const auto fin = std::chrono::steady_clock::now();
            etat.SetIterationTime(Secondes(debut, fin));
            index.SupprimerDerniere();
        }
    })->UseManualTime();
}

// The whole list of n keys added one by one from empty, each checked first.
template <typename Index>
void EnregistrerListe(const std::string& nom, std::vector<std::string> (*tirer)(std::size_t),
                      std::size_t n) {
    benchmark::RegisterBenchmark(nom.c_str(),
                                 [tirer, n](benchmark::State& etat) {
                                     const std::vector<std::string> cles = tirer(n);
                                     for (auto _ : etat) {
                                         const auto debut = std::chrono::steady_clock::now();
                                         // Created after the clock starts, so that the table's
                                         // growth from empty is counted; it is destroyed after the
                                         // second reading, outside the time.
                                         Index index;
                                         for (const std::string& cle : cles) {
                                             if (!index.Contient(cle)) {
                                                 index.Ajouter(cle);
                                             }
                                         }
                                         const auto fin = std::chrono::steady_clock::now();
                                         etat.SetIterationTime(Secondes(debut, fin));
                                     }
                                 })
        ->UseManualTime()
        ->Iterations(1);
}

// Gives Localisation the signature that the templates expect for drawing keys.
std::vector<std::string> Localisations(std::size_t n) {
    std::vector<std::string> cles;
    for (std::size_t i = 0; i < n; ++i) {
        cles.push_back(Localisation(static_cast<int>(i)));
    }
    return cles;
}

// Each family of keys in today's index and in the former one, and the
// forged families against ordinary keys of the same shape in today's.
void EnregistrerClesForgees(std::vector<SectionMesures>& sections) {
    constexpr std::size_t kAjout = 1 << 15;
    // Shorter than kAjout because this case checks the list at each of its additions, while the
    // other times a single one.
    constexpr std::size_t kListe = 1 << 12;
    SectionMesures avantApres{"Index des filiales : l'actuel (hachage secret, sondage double) "
                              "contre l'ancien (std::hash, sondage linéaire), mêmes clés",
                              {}};
    SectionMesures sansEffet{"Clés forgées contre des idéogrammes ordinaires, dans l'index "
                             "actuel (1 = sans effet)",
                             {}};
    // Read from the table rather than repeated, since it has to match the name used to register
    // that family.
    const std::string ordinaire = kFamilles[std::size(kFamilles) - 1].nom;
    for (const FamilleCles& famille : kFamilles) {
        const std::string f = famille.nom;
        const std::string ajout = Milliers(kAjout) + "e clé, " + f;
        const std::string liste = Milliers(kListe) + " clés depuis rien, " + f;
        // The former index's names are the current one's followed by ", ancien index". The pairs
        // below rebuild the same strings, so a change to one must be made to the other.
        EnregistrerAjout<IndexActuel>(ajout, famille.tirer, kAjout);
        EnregistrerAjout<AncienIndex>(ajout + ", ancien index", famille.tirer, kAjout);
        EnregistrerListe<IndexActuel>(liste, famille.tirer, kListe);
        EnregistrerListe<AncienIndex>(liste + ", ancien index", famille.tirer, kListe);
        avantApres.paires.push_back({ajout, ajout + ", ancien index"});
        avantApres.paires.push_back({liste, liste + ", ancien index"});
        // The ordinary family is the baseline, so comparing it with itself would say nothing. The
        // forged ones name it here before the loop has registered it, which is harmless because
        // nothing runs until all are registered.
        if (f != ordinaire) {
            sansEffet.paires.push_back({ajout, Milliers(kAjout) + "e clé, " + ordinaire});
            sansEffet.paires.push_back(
                {liste, Milliers(kListe) + " clés depuis rien, " + ordinaire});
        }
    }
    // The ordinary millionth addition, before and after the keyed hash.
    const auto n = static_cast<std::size_t>(kTailles[std::size(kTailles) - 1]);
    const std::string million = Milliers(static_cast<int>(n)) + "e clé, localisations";
    // Ordinary locations at the largest size show what the keyed hash costs when nothing collides.
    EnregistrerAjout<IndexActuel>(million, &Localisations, n);
    EnregistrerAjout<AncienIndex>(million + ", ancien index", &Localisations, n);
    avantApres.paires.push_back({million, million + ", ancien index"});
    sections.push_back(avantApres);
    sections.push_back(sansEffet);
}

} // namespace

int main(int argc, char** argv) {
    // Both settings come before any benchmark: the number texts are written with a point, and
    // fr_FR is the locale that EnregistrerChangementDeLocale puts back when it is done.
    DefinirSeparateurDecimal(".");
    DefinirLocaleUtilisateur("fr_FR");
    std::vector<SectionMesures> sections;
    EnregistrerConversions(sections);
    EnregistrerListes(sections);
    EnregistrerClesForgees(sections);
    // The benchmarks run here, once all are registered, and the sections tell which results to set
    // side by side. The value returned becomes the program's exit code.
    return ExecuterEtComparer(argc, argv, sections);
}
