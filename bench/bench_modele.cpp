// The model's number texts against glibc on the same inputs, the cost of
// adding the N-th subsidiary or employee against a bare container doing the
// least any implementation must (a hashed byte-equality lookup, an append),
// and the first lookup after a change of locale against computing every
// key's comparison form alone.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ComparaisonLocale.h"
#include "ParametresRegionaux.h"
#include "Rapport.h"
#include "UClassesGestionEntreprise.h"

namespace {

// Both sides read a point: glibc runs under the C locale, the model with the
// point as its separator, so every input is the very same text.
struct CasTexte {
    const char* nom;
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

// Each value given by its text: the model reads it into its extended type,
// glibc into its long double.
struct CasNombre {
    const char* nom;
    const char* texte;
};
const CasNombre kNombres[] = {
    {"salaire 2500,5", "2500.5"},
    {"long 123456789012,3456", "123456789012.3456"},
    {"exposant 1,5E-7", "1.5E-7"},
    {"très grand 1E300", "1E300"},
};

std::string Nom(const char* prefixe, const char* cas, const char* texte) {
    return std::string(prefixe) + " " + cas + " '" + texte + "'";
}

// glibc's reading of the same text: the reference of both number readings.
void EnregistrerStrtold(const std::string& nom, std::string_view texte) {
    benchmark::RegisterBenchmark(nom.c_str(), [texte](benchmark::State& etat) {
        for (auto _ : etat) {
            const char* t = texte.data();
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

void EnregistrerConversions(std::vector<SectionMesures>& sections) {
    SectionMesures lecture{"Lecture des nombres (modèle contre glibc, mêmes textes)", {}};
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
        lecture.paires.push_back({nom, reference});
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
        benchmark::RegisterBenchmark(reference.c_str(), [texte](benchmark::State& etat) {
            for (auto _ : etat) {
                const char* t = texte.data();
                benchmark::DoNotOptimize(t);
                char* fin = nullptr;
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
        Etendu valeur;
        TexteVersDecimal(cas.texte, ".", valeur);
        benchmark::RegisterBenchmark(nom.c_str(), [valeur](benchmark::State& etat) {
            for (auto _ : etat) {
                Etendu v = valeur;
                benchmark::DoNotOptimize(v);
                std::string texte = NombreVersTexte(v);
                benchmark::DoNotOptimize(texte.data());
            }
        });
        const long double valeurGlibc = std::strtold(cas.texte, nullptr);
        for (const char* format : {"%.15Lg", "%.17Le"}) {
            const std::string reference = std::string("snprintf ") + format + " " + cas.nom;
            EnregistrerSnprintf(reference, format, valeurGlibc);
            ecriture.paires.push_back({nom, reference});
        }
    }
    sections.push_back(ecriture);
}

// ---------------------------------------------------------------------------
// Growth of the lists

const int kTailles[] = {1 << 10, 1 << 18, 1 << 20};

std::string Milliers(int n) {
    std::string chiffres = std::to_string(n);
    for (int i = static_cast<int>(chiffres.size()) - 3; i > 0; i -= 3) {
        chiffres.insert(static_cast<std::size_t>(i), " ");
    }
    return chiffres;
}

// Locations with accents and several words, all distinct.
std::string Localisation(int i) {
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

double Secondes(std::chrono::steady_clock::time_point debut,
                std::chrono::steady_clock::time_point fin) {
    return std::chrono::duration<double>(fin - debut).count();
}

// A company holding n - 1 subsidiaries whose keys were all compared once, as
// they are after the window checked each addition.
std::map<int, std::unique_ptr<TEntreprise>>& Entreprises() {
    static std::map<int, std::unique_ptr<TEntreprise>> entreprises;
    return entreprises;
}

TEntreprise& EntrepriseDe(int n) {
    std::unique_ptr<TEntreprise>& entreprise = Entreprises()[n];
    if (!entreprise) {
        entreprise = std::make_unique<TEntreprise>();
        for (int i = 0; i < n - 1; ++i) {
            auto filiale = std::make_unique<TFiliale>();
            filiale->Initialiser(Localisation(i), "1.5");
            entreprise->AjouterFiliale(std::move(filiale));
        }
        TFiliale sonde;
        sonde.Initialiser("absente", "1");
        entreprise->ContientFiliale(sonde);
    }
    return *entreprise;
}

TFiliale& FilialeDe(int n) {
    static std::map<int, std::unique_ptr<TFiliale>> filiales;
    std::unique_ptr<TFiliale>& filiale = filiales[n];
    if (!filiale) {
        filiale = std::make_unique<TFiliale>();
        filiale->Initialiser("Lyon", "12.5");
        for (int i = 0; i < n - 1; ++i) {
            auto employe = std::make_unique<TEmployeBureau>();
            employe->Initialiser(NomEmploye(i), std::to_string(1500 + i % 1000), "4");
            employe->SetFiliale(filiale.get());
            filiale->AjouterEmploye(std::move(employe));
        }
    }
    return *filiale;
}

// The first lookup after the locale changed folds every key anew, once; the
// floor is the folding alone.
void EnregistrerChangementDeLocale(std::vector<SectionMesures>& sections) {
    const int n = kTailles[std::size(kTailles) - 1];
    const std::string nom = "recherche après changement de locale, " + Milliers(n) + " filiales";
    const std::string seconde = "recherche suivante, " + Milliers(n) + " filiales";
    const std::string reference = "plancher : " + Milliers(n) + " formes de comparaison";
    auto chercher = [n](benchmark::State& etat, bool changer) {
        TEntreprise& entreprise = EntrepriseDe(n);
        TFiliale candidate;
        candidate.Initialiser("Évry", "1.5");
        bool turc = false;
        for (auto _ : etat) {
            if (changer) {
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
                                     for (int i = 0; i < n - 1; ++i) {
                                         cles.push_back(Localisation(i));
                                     }
                                     for (auto _ : etat) {
                                         const auto debut = std::chrono::steady_clock::now();
                                         std::vector<std::u16string> formes;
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
    SectionMesures croissance{"Croissance : la même opération pour 256 puis 4 fois plus "
                              "d'entrées (1 = constant)",
                              {}};
    std::string filialePrecedente;
    std::string employePrecedent;
    for (const int n : kTailles) {
        const std::string nomFiliale = Milliers(n) + "e filiale";
        const std::string refFiliale = "plancher : " + Milliers(n) + "e clé, hachage des octets";
        benchmark::RegisterBenchmark(nomFiliale.c_str(), [n](benchmark::State& etat) {
            TEntreprise& entreprise = EntrepriseDe(n);
            const std::string candidate = "Évry-" + std::to_string(n);
            for (auto _ : etat) {
                const auto debut = std::chrono::steady_clock::now();
                auto filiale = std::make_unique<TFiliale>();
                filiale->Initialiser(candidate, "1.5");
                const bool doublon = entreprise.ContientFiliale(*filiale);
                if (!doublon) {
                    entreprise.AjouterFiliale(std::move(filiale));
                }
                const auto fin = std::chrono::steady_clock::now();
                etat.SetIterationTime(Secondes(debut, fin));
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
                if (cles.find(cle) == cles.end()) {
                    cles.insert(std::move(cle));
                }
                const auto fin = std::chrono::steady_clock::now();
                etat.SetIterationTime(Secondes(debut, fin));
                cles.erase(candidate);
            }
        })->UseManualTime();
        filiales.paires.push_back({nomFiliale, refFiliale});

        const std::string nomEmploye = Milliers(n) + "e employé";
        const std::string refEmploye = "plancher : " + Milliers(n) + "e libellé glibc";
        benchmark::RegisterBenchmark(nomEmploye.c_str(), [n](benchmark::State& etat) {
            TFiliale& filiale = FilialeDe(n);
            const std::string nom = NomEmploye(n);
            for (auto _ : etat) {
                const auto debut = std::chrono::steady_clock::now();
                auto employe = std::make_unique<TEmployeBureau>();
                employe->Initialiser(nom, "2000", "4");
                employe->SetFiliale(&filiale);
                filiale.AjouterEmploye(std::move(employe));
                const auto fin = std::chrono::steady_clock::now();
                etat.SetIterationTime(Secondes(debut, fin));
                filiale.SupprimerEmploye(filiale.Employes().Count() - 1);
            }
        })->UseManualTime();
        benchmark::RegisterBenchmark(refEmploye.c_str(), [n](benchmark::State& etat) {
            std::vector<std::pair<std::string, std::unique_ptr<TEmployeBureau>>> libelles;
            for (int i = 0; i < n - 1; ++i) {
                libelles.emplace_back(NomEmploye(i) + "-Lyon-2050", nullptr);
            }
            const std::string nom = NomEmploye(n);
            for (auto _ : etat) {
                const auto debut = std::chrono::steady_clock::now();
                auto employe = std::make_unique<TEmployeBureau>();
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

} // namespace

int main(int argc, char** argv) {
    DefinirSeparateurDecimal(".");
    DefinirLocaleUtilisateur("fr_FR");
    std::vector<SectionMesures> sections;
    EnregistrerConversions(sections);
    EnregistrerListes(sections);
    return ExecuterEtComparer(argc, argv, sections);
}
