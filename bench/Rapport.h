// Runs the registered benchmarks with repetitions and prints each case's
// median beside the median of its reference from the same run, and the ratio.
#pragma once

#include <string>
#include <vector>

// One line of the table: a benchmark and the one it is measured against, both
// by the name they were registered under, and the ratio it must not pass (0:
// none).
struct PaireMesure {
    std::string cas;
    std::string reference;
    double objectif = 0;
    // A ceiling on the case's own median, in nanoseconds (0: none).
    double plafondNs = 0;
};

// A section of the table, printed under its title.
struct SectionMesures {
    std::string titre;
    std::vector<PaireMesure> paires;
};

// Runs every registered benchmark (the command line may narrow them with
// --benchmark_filter or change the repetitions), randomly interleaved so that
// a noisy neighbour hits cases and references alike, then prints the sections.
// Returns the process exit status.
int ExecuterEtComparer(int argc, char** argv, const std::vector<SectionMesures>& sections);

// Prints whether a ratio holds its goal and, where GE_BENCH_OBJECTIFS names a
// file, adds the line to it, for the run's summary of every goal
// (scripts/bench.sh prints it last).
void NoterObjectif(const std::string& figure, double rapport, double objectif);

// Nanoseconds written with a unit that keeps three or four digits.
std::string DureeLisible(double nanosecondes);
