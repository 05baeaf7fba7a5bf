// The software extended type operation by operation against the same
// operation on the processor's long double (the x87 unit on x86-64), on the
// operands the number rules meet: the digit steps of a reading, a salary's
// products and sums, the division of a count by 10000.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Etendu.h"
#include "Rapport.h"

namespace {

// The operands are kept as long double for the hardware side; VersEtendu converts them for the
// software side.
struct CasBinaire {
    const char* nom;
    long double a, b;
};

// The operands' binary exponents lie 12 apart in the first case (14 and 2) and 21 apart in the
// second (11 and -10), so the smaller one has to be aligned before the sum.
const CasBinaire kAdditions[] = {
    {"25000 + 5", 25000.0L, 5.0L},
    {"2500,5 + 1E-3", 2500.5L, 1E-3L},
};
// 25000 - 5 = 24995 keeps the leading bit where it was. 1.5 - 1.4999 leaves about 0.0001: the
// leading bits cancel and the result has to be normalized again.
const CasBinaire kSoustractions[] = {
    {"25000 - 5", 25000.0L, 5.0L},
    {"cancellation 1,5 - 1,4999", 1.5L, 1.4999L},
};
// The first two products are exact, the second being 25005000, the dividend of the first division
// below. 1.1 and 0.3 have no finite binary form, so their significands are full.
const CasBinaire kMultiplications[] = {
    {"2500 * 10", 2500.0L, 10.0L},
    {"2500,5 * 10000", 2500.5L, 10000.0L},
    {"1,1 * 0,3", 1.1L, 0.3L},
};
// The first quotient is exactly 2500.5; that of 1 / 3 never ends in binary and has to be rounded.
const CasBinaire kDivisions[] = {
    {"25005000 / 10000", 25005000.0L, 10000.0L},
    {"1 / 3", 1.0L, 3.0L},
};

// Goes through double: 25000 and 2500.5 arrive exactly, while 1.1 arrives as a double close to it.
Etendu VersEtendu(long double x) {
    return Etendu::DepuisDouble(static_cast<double>(x));
}

enum class Operation { Addition, Soustraction, Multiplication, Division };

// The operation is a template argument, so the switch is settled at compile time and its choice
// need not weigh on the timed loop. Division takes the default branch, which gives every path a
// return.
template <Operation op> Etendu::Resultat Logiciel(Etendu a, Etendu b) {
    switch (op) {
    case Operation::Addition:
        return Etendu::Additionner(a, b);
    case Operation::Soustraction:
        return Etendu::Soustraire(a, b);
    case Operation::Multiplication:
        return Etendu::Multiplier(a, b);
    default:
        return Etendu::Diviser(a, b);
    }
}

// Has the same shape as Logiciel, so that the two sides of a pair differ in the arithmetic alone.
template <Operation op> long double Materiel(long double a, long double b) {
    switch (op) {
    case Operation::Addition:
        return a + b;
    case Operation::Soustraction:
        return a - b;
    case Operation::Multiplication:
        return a * b;
    default:
        return a / b;
    }
}

template <Operation op>
void EnregistrerPaire(SectionMesures& section, const char* signe, const CasBinaire& cas) {
    // The sign and the case's label make the name unique, as in "Etendu + 25000 + 5". The same two
    // strings serve for registering and for the pair, which keeps the later lookup working.
    const std::string nom = std::string("Etendu ") + signe + " " + cas.nom;
    const std::string reference = std::string("long double ") + signe + " " + cas.nom;
    const Etendu a = VersEtendu(cas.a), b = VersEtendu(cas.b);
    // The lambda runs only once ExecuterEtComparer starts the benchmarks, so it captures the
    // operands by value and not the reference to cas.
    benchmark::RegisterBenchmark(nom.c_str(), [a, b](benchmark::State& etat) {
        for (auto _ : etat) {
            // Fresh copies pass through DoNotOptimize on each iteration; otherwise the compiler
            // could compute the result once, or ahead of time, and leave the loop empty.
            Etendu x = a, y = b;
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
            Etendu::Resultat r = Logiciel<op>(x, y);
            benchmark::DoNotOptimize(r);
        }
    });
    const long double la = cas.a, lb = cas.b;
    benchmark::RegisterBenchmark(reference.c_str(), [la, lb](benchmark::State& etat) {
        for (auto _ : etat) {
            long double x = la, y = lb;
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
            long double r = Materiel<op>(x, y);
            benchmark::DoNotOptimize(r);
        }
    });
    // No ceiling is given, so objectif stays 0 and the pair is printed without a verdict.
    section.paires.push_back({nom, reference});
}

// What a reading does per digit: value × 10 + digit, over a 19-digit text.
void EnregistrerChiffres(SectionMesures& section) {
    // Static, so the lambdas below can use it without a capture. The value is below 2^63, so it
    // fits the 64-bit significand of an x87 long double and no step has to round.
    static const char kTexte[] = "1234567890123456789";
    const std::string nom = "Etendu x10 + chiffre, 19 chiffres";
    const std::string reference = "long double x10 + chiffre, 19 chiffres";
    benchmark::RegisterBenchmark(nom.c_str(), [](benchmark::State& etat) {
        // Built outside the loop, so that the conversion of 10 is not timed.
        const Etendu dix = Etendu::DepuisEntier64(10);
        for (auto _ : etat) {
            const char* t = kTexte;
            // Hides where the pointer leads, so the digits must be read again on each iteration.
            benchmark::DoNotOptimize(t);
            Etendu v;
            for (const char* c = t; *c; ++c) {
                // For the digits "12" the steps are 0 * 10 + 1 = 1, then 1 * 10 + 2 = 12. Each
                // call returns a Resultat, of which only valeur goes on to the next.
                v = Etendu::Additionner(Etendu::Multiplier(v, dix).valeur,
                                        Etendu::DepuisChiffre(static_cast<unsigned>(*c - '0')))
                        .valeur;
            }
            benchmark::DoNotOptimize(v);
        }
    });
    benchmark::RegisterBenchmark(reference.c_str(), [](benchmark::State& etat) {
        for (auto _ : etat) {
            const char* t = kTexte;
            benchmark::DoNotOptimize(t);
            long double v = 0;
            for (const char* c = t; *c; ++c) {
                v = v * 10 + (*c - '0');
            }
            benchmark::DoNotOptimize(v);
        }
    });
    section.paires.push_back({nom, reference});
    // The same digits through the type's own step, as the reading takes them.
    const std::string etape = "Etendu MultiplierParDixPlusChiffre, 19 chiffres";
    // One call per digit replaces the multiplication and addition above. The hardware loop is not
    // registered again: both pairs share one reference.
    benchmark::RegisterBenchmark(etape.c_str(), [](benchmark::State& etat) {
        for (auto _ : etat) {
            const char* t = kTexte;
            benchmark::DoNotOptimize(t);
            Etendu v;
            for (const char* c = t; *c; ++c) {
                v = Etendu::MultiplierParDixPlusChiffre(v, static_cast<unsigned>(*c - '0')).valeur;
            }
            benchmark::DoNotOptimize(v);
        }
    });
    section.paires.push_back({etape, reference});
}

void EnregistrerConversions(SectionMesures& section) {
    // Halfway between two integers, so the conversion has to settle a tie.
    const Etendu montant = VersEtendu(25005000.5L);
    benchmark::RegisterBenchmark("Etendu ArrondirEntier64 25005000,5",
                                 [montant](benchmark::State& etat) {
                                     for (auto _ : etat) {
                                         Etendu x = montant;
                                         benchmark::DoNotOptimize(x);
                                         Etendu::Entier64 n = x.ArrondirEntier64();
                                         benchmark::DoNotOptimize(n);
                                     }
                                 });
    benchmark::RegisterBenchmark("long double llrintl 25005000,5", [](benchmark::State& etat) {
        for (auto _ : etat) {
            long double x = 25005000.5L;
            benchmark::DoNotOptimize(x);
            // Follows the processor's current rounding mode; by default a tie goes to the even
            // integer, here 25005000.
            long long n = __builtin_llrintl(x);
            benchmark::DoNotOptimize(n);
        }
    });
    // These literals must repeat the registered names exactly, or the lookup fails and the line is
    // left out of the table.
    section.paires.push_back(
        {"Etendu ArrondirEntier64 25005000,5", "long double llrintl 25005000,5"});

    // Divided in the extended type, not converted from a double, so that ArrondirDouble has extra
    // bits to round away. The division is done once, outside the timing.
    const Etendu taux = Etendu::Diviser(VersEtendu(1.0L), VersEtendu(3.0L)).valeur;
    benchmark::RegisterBenchmark("Etendu ArrondirDouble 1/3", [taux](benchmark::State& etat) {
        for (auto _ : etat) {
            Etendu x = taux;
            benchmark::DoNotOptimize(x);
            Etendu::VersDouble d = x.ArrondirDouble();
            benchmark::DoNotOptimize(d);
        }
    });
    benchmark::RegisterBenchmark("long double vers double 1/3", [](benchmark::State& etat) {
        for (auto _ : etat) {
            long double x = 1.0L / 3;
            benchmark::DoNotOptimize(x);
            double d = static_cast<double>(x);
            benchmark::DoNotOptimize(d);
        }
    });
    section.paires.push_back({"Etendu ArrondirDouble 1/3", "long double vers double 1/3"});

    // The widening direction: every double fits a long double exactly, so the reference has
    // nothing to round.
    benchmark::RegisterBenchmark("Etendu DepuisDouble 0,1", [](benchmark::State& etat) {
        for (auto _ : etat) {
            double d = 0.1;
            benchmark::DoNotOptimize(d);
            Etendu x = Etendu::DepuisDouble(d);
            benchmark::DoNotOptimize(x);
        }
    });
    benchmark::RegisterBenchmark("long double depuis double 0,1", [](benchmark::State& etat) {
        for (auto _ : etat) {
            double d = 0.1;
            benchmark::DoNotOptimize(d);
            long double x = d;
            benchmark::DoNotOptimize(x);
        }
    });
    section.paires.push_back({"Etendu DepuisDouble 0,1", "long double depuis double 0,1"});
}

} // namespace

int main(int argc, char** argv) {
    // Filled by reference through the calls below, then copied into the list given to
    // ExecuterEtComparer, so all registering must be done before that call. The table follows the
    // order of registration, even though the runs are interleaved.
    SectionMesures operations{"Type étendu logiciel contre long double (x87 sur x86-64)", {}};
    for (const CasBinaire& cas : kAdditions) {
        EnregistrerPaire<Operation::Addition>(operations, "+", cas);
    }
    for (const CasBinaire& cas : kSoustractions) {
        EnregistrerPaire<Operation::Soustraction>(operations, "-", cas);
    }
    for (const CasBinaire& cas : kMultiplications) {
        EnregistrerPaire<Operation::Multiplication>(operations, "*", cas);
    }
    for (const CasBinaire& cas : kDivisions) {
        EnregistrerPaire<Operation::Division>(operations, "/", cas);
    }
    EnregistrerChiffres(operations);
    EnregistrerConversions(operations);
    return ExecuterEtComparer(argc, argv, {operations});
}
