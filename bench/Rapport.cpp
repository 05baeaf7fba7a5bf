/*
 * Runs the registered benchmarks through a reporter that stores medians in nanoseconds, then
 * prints them pair by pair and judges the goals. The registered name links the two halves: the
 * reporter files each median under it, and the sections look up their cases and references by it.
 * A benchmark that was filtered out or failed has no entry, and the lines that need it are left
 * out. The command line is completed with defaults before the library reads it, and the tables
 * come after the whole run, since interleaving mixes the order of the results.
 */
#include "Rapport.h"

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "Outils.h"

namespace {

// Keeps the median of each benchmark, by its registered name.
class ReleveMedianes : public benchmark::BenchmarkReporter {
public:
    // Returning true lets the run go on; the library's usual header is not printed.
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
#if GE_BENCHMARK_SAUTS
            // Google Benchmark 1.8 and later (Debian 13) mark a failed run skipped.
            if (run.skipped != benchmark::internal::Skipped::NotSkipped) {
                std::fprintf(stderr, "%s : %s\n", run.run_name.function_name.c_str(),
                             run.skip_message.c_str());
                // A failed run stores no median, so later lookups treat its benchmark as absent.
                continue;
            }
#else
            if (run.error_occurred) {
                std::fprintf(stderr, "%s : %s\n", run.run_name.function_name.c_str(),
                             run.error_message.c_str());
                continue;
            }
#endif
            // Without repetitions there is no aggregate: the one run stands.
            const bool mediane =
                run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (mediane || (run.run_type == Run::RT_Iteration && run.repetitions <= 1)) {
                // The time comes in the run's own unit and the multiplier is that unit's count per
                // second: 250 µs gives 250 * 1e9 / 1e6 = 250000 ns. The key leaves out suffixes
                // such as "/manual_time", so it matches the names given in the pairs.
                medianes[run.run_name.function_name] =
                    run.GetAdjustedRealTime() * 1e9 /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
                // Progress goes to stderr, one dot per median kept, so that stdout holds just the
                // tables.
                std::fputc('.', stderr);
                std::fflush(stderr);
            }
        }
    }

    std::map<std::string, double> medianes;
};

// Compares prefixes, so "--benchmark_repetitions" also finds "--benchmark_repetitions=3".
bool OptionDonnee(int argc, char** argv, const char* option) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], option, std::strlen(option)) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

// A ratio equal to its goal holds it. The same formatted line goes to the screen and to the file.
void NoterObjectif(const std::string& figure, double rapport, double objectif) {
    char ligne[512];
    std::snprintf(ligne, sizeof ligne, "%8.3f   ≤ %-5.2f  %-7s %s\n", rapport, objectif,
                  rapport <= objectif ? "tenu" : "MANQUÉ", figure.c_str());
    std::fputs(ligne, stdout);
    if (const char* fichier = std::getenv("GE_BENCH_OBJECTIFS"); fichier != nullptr && *fichier) {
        // Appending lets several benchmark programs add to one file; if it can't be opened, the
        // line still stands on stdout.
        if (std::FILE* objectifs = std::fopen(fichier, "a")) {
            std::fputs(ligne, objectifs);
            std::fclose(objectifs);
        }
    }
}

// Each bound belongs to the larger unit: 999 gives "999.0 ns" and 1000 gives "1.00 µs".
std::string DureeLisible(double ns) {
    char tampon[32];
    if (ns < 1e3) {
        std::snprintf(tampon, sizeof tampon, "%.1f ns", ns);
    } else if (ns < 1e6) {
        std::snprintf(tampon, sizeof tampon, "%.2f µs", ns / 1e3);
    } else if (ns < 1e9) {
        std::snprintf(tampon, sizeof tampon, "%.2f ms", ns / 1e6);
    } else {
        std::snprintf(tampon, sizeof tampon, "%.2f s", ns / 1e9);
    }
    return tampon;
}

int ExecuterEtComparer(int argc, char** argv, const std::vector<SectionMesures>& sections) {
    // Google Benchmark reads its fractional flags with strtod, which a French
    // numeric locale (set by QApplication from LANG) would refuse.
    std::setlocale(LC_NUMERIC, "C");
    // Defaults that the command line may override.
    std::vector<char*> arguments(argv, argv + argc);
    // These strings are named because arguments keeps bare pointers into them, which must stay
    // valid while the library parses.
    std::string repetitions = "--benchmark_repetitions=9";
    std::string melange = "--benchmark_enable_random_interleaving=true";
    std::string agregats = "--benchmark_report_aggregates_only=true";
#if GE_BENCHMARK_SAUTS
    // From 1.8 the time takes its unit; 1.7 refuses one.
    std::string duree = "--benchmark_min_time=0.05s";
#else
    std::string duree = "--benchmark_min_time=0.05";
#endif
    if (!OptionDonnee(argc, argv, "--benchmark_repetitions")) {
        arguments.push_back(repetitions.data());
    }
    if (!OptionDonnee(argc, argv, "--benchmark_enable_random_interleaving")) {
        arguments.push_back(melange.data());
    }
    if (!OptionDonnee(argc, argv, "--benchmark_report_aggregates_only")) {
        arguments.push_back(agregats.data());
    }
    if (!OptionDonnee(argc, argv, "--benchmark_min_time")) {
        arguments.push_back(duree.data());
    }
    // The count is taken before the closing null, which argv has but argc leaves out.
    int nombre = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    // Initialize removes the flags it knows and lowers nombre; whatever remains is unknown and
    // ends the program with status 2.
    benchmark::Initialize(&nombre, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(nombre, arguments.data())) {
        return 2;
    }

    ReleveMedianes releve;
    benchmark::RunSpecifiedBenchmarks(&releve);
    benchmark::Shutdown();
    std::fputc('\n', stderr);

    for (const SectionMesures& section : sections) {
        std::printf("\n%s\n", section.titre.c_str());
        std::printf("  %s %s   %s %s %s\n", Colonne("cas", 46).c_str(),
                    Colonne("médiane", 11, true).c_str(), Colonne("référence", 46).c_str(),
                    Colonne("médiane", 11, true).c_str(), Colonne("rapport", 8, true).c_str());
        for (const PaireMesure& paire : section.paires) {
            const auto cas = releve.medianes.find(paire.cas);
            const auto reference = releve.medianes.find(paire.reference);
            if (cas == releve.medianes.end() || reference == releve.medianes.end()) {
                continue; // filtered out
            }
            char rapport[32];
            // Below 1 the case is faster than its reference: 300 ns against 500 ns gives 0.600.
            std::snprintf(rapport, sizeof rapport, "%.3f", cas->second / reference->second);
            std::printf("  %s %s   %s %s %s\n", Colonne(paire.cas, 46).c_str(),
                        Colonne(DureeLisible(cas->second), 11, true).c_str(),
                        Colonne(paire.reference, 46).c_str(),
                        Colonne(DureeLisible(reference->second), 11, true).c_str(),
                        Colonne(rapport, 8, true).c_str());
        }
    }
    bool titre = false;
    for (const SectionMesures& section : sections) {
        for (const PaireMesure& paire : section.paires) {
            const auto cas = releve.medianes.find(paire.cas);
            const auto reference = releve.medianes.find(paire.reference);
            // A ratio goal needs the reference's median, while a ceiling needs just the case's
            // own, so a pair whose reference was filtered out can still be held to its ceiling.
            const bool rapport = paire.objectif > 0 && reference != releve.medianes.end();
            if (cas == releve.medianes.end() || (!rapport && paire.plafondNs <= 0)) {
                continue;
            }
            // The heading waits for the first goal that can be judged, so a run without one prints
            // no empty section.
            if (!titre) {
                std::printf("\nObjectifs (rapport, plafond, verdict, figure)\n");
                titre = true;
            }
            if (rapport) {
                NoterObjectif(paire.cas + " / " + paire.reference, cas->second / reference->second,
                              paire.objectif);
            }
            // A ceiling in time: the median against it, as a ratio to 1.
            if (paire.plafondNs > 0) {
                // A median of 1.5 ms under a ceiling of 2 ms is noted as 0.75 against 1. A pair
                // with both kinds of goal gets two lines.
                NoterObjectif(paire.cas + " en " + DureeLisible(cas->second) + ", plafond " +
                                  DureeLisible(paire.plafondNs),
                              cas->second / paire.plafondNs, 1.0);
            }
        }
    }
    std::fflush(stdout);
    return 0;
}
