// Worked examples of every rule of the extended type with the bits written
// out by hand: they pin the rounding, the signed zeros and the NaN rules
// independently of both oracles.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "OutilsEtendu.h"

using namespace essais_etendu;

namespace {

// Checks the extended type's arithmetic, conversions, comparisons and accessors against results
// spelled out as sign, biased exponent and 64-bit significand. The constants here serve as
// operands and expected values in several tests, so changing one moves many rows at once. The
// table-driven tests pass each row through one or two calls of the type and compare the value and
// the flags with EXPECT macros, so a wrong row is reported and the rest still run. No test alters
// shared state, so their order is free.
const Etendu kZero = E(false, 0, 0);
const Etendu kMoinsZero = E(true, 0, 0);
// A finite value is significand / 2^63 * 2^(exponent - kBiais), with bit 63 stored rather than
// implied. Exponent kBiais + 1 with 0xC000000000000000 is thus 1,5 * 2 = 3, the divisor of the 1/3
// row.
const Etendu kUnE = E(false, kBiais, kUn);
const Etendu kMoinsUn = E(true, kBiais, kUn);
// Bit 63 must be set here: the same exponent with a zero significand is the pseudo-infinity, which
// the tests expect to be rejected as invalid.
const Etendu kInfini = E(false, 0x7FFF, kUn);
const Etendu kMoinsInfini = E(true, 0x7FFF, kUn);
// The NaN an invalid operation makes when it has no NaN operand to pass on. Its sign is negative
// and bit 62, the quiet bit, is set.
const Etendu kNaNDefaut = E(true, 0x7FFF, 0xC000000000000000);
const Etendu kPlusGrand = E(false, kMax, kTousUns);
// Exponents 0 and 1 share one scale, which is why the largest subnormal plus one unit,
// 0x7FFFFFFFFFFFFFFF + 1, carries into bit 63 and becomes this value with no other adjustment.
const Etendu kPlusPetitNormal = E(false, 1, kUn);
const Etendu kPlusPetitSousNormal = E(false, 0, 1);
// Unsupported because its exponent is not zero while bit 63 is clear.
const Etendu kUnnormal = E(false, kBiais, 0x4000000000000000);
// Bit 63 set under exponent 0: read as if the exponent were 1, so as an operand it equals E(false,
// 1, kUn | 1), the form in which results must come out.
const Etendu kPseudoDenormal = E(false, 0, kUn | 1);

// The empty set. Inexact and underflowing rows expect it too: 1/3 and tiny * tiny raise nothing
// here.
const Drapeaux kAucun;
const Drapeaux kInvalide = Drapeau::Invalide;
const Drapeaux kDepassement = Drapeau::Depassement;
const Drapeaux kDivisionParZero = Drapeau::DivisionParZero;

// The rows are brace-initialised by position, so the member order is part of the table's format.
struct Exemple {
    const char* nom;
    Operation op;
    Etendu a, b, attendu;
    Drapeaux drapeaux;
};

// Half-unit cases follow from the exponent gap. The last bit of 1 is worth 2^-63, so exponent
// kBiais - 64 adds exactly half of it: 1 stays, its last bit being even, while kUn | 1 moves up to
// kUn | 2. Below the normal range the unit is fixed instead: 3 units / 2 = 1,5 ties to 2, and 1
// unit / 2 ties to a zero that keeps the sign. At the top, half a unit above the largest value
// rounds to infinity with the overflow flag.
const Exemple kExemples[] = {
    // Ties to even and the half-unit neighbours, in the normal range.
    {"1 + half ulp ties down to even", Operation::Addition, kUnE, E(false, kBiais - 64, kUn), kUnE,
     kAucun},
    {"odd + half ulp ties up to even", Operation::Addition, E(false, kBiais, kUn | 1),
     E(false, kBiais - 64, kUn), E(false, kBiais, kUn | 2), kAucun},
    {"1 + just over half ulp rounds up", Operation::Addition, kUnE, E(false, kBiais - 64, kUn | 1),
     E(false, kBiais, kUn | 1), kAucun},
    {"1 + just under half ulp rounds down", Operation::Addition, kUnE,
     E(false, kBiais - 65, kTousUns), kUnE, kAucun},
    {"1 - quarter ulp ties up to 1", Operation::Soustraction, kUnE, E(false, kBiais - 65, kUn),
     kUnE, kAucun},
    {"1/3", Operation::Division, kUnE, E(false, kBiais + 1, 0xC000000000000000),
     E(false, kBiais - 2, 0xAAAAAAAAAAAAAAAB), kAucun},
    {"2/3", Operation::Division, E(false, kBiais + 1, kUn),
     E(false, kBiais + 1, 0xC000000000000000), E(false, kBiais - 1, 0xAAAAAAAAAAAAAAAB), kAucun},
    {"10/3", Operation::Division, E(false, kBiais + 3, 0xA000000000000000),
     E(false, kBiais + 1, 0xC000000000000000), E(false, kBiais + 1, 0xD555555555555555), kAucun},
    {"(2-ulp)^2 stays below 4", Operation::Multiplication, E(false, kBiais, kTousUns),
     E(false, kBiais, kTousUns), E(false, kBiais + 1, kTousUns - 1), kAucun},
    // Overflow.
    {"largest + half ulp overflows", Operation::Addition, kPlusGrand, E(false, kMax - 64, kUn),
     kInfini, kDepassement},
    {"largest + under half ulp stays", Operation::Addition, kPlusGrand,
     E(false, kMax - 65, kTousUns), kPlusGrand, kAucun},
    {"largest * (1+ulp) overflows", Operation::Multiplication, kPlusGrand,
     E(false, kBiais, kUn | 1), kInfini, kDepassement},
    {"-largest * 2 overflows to -inf", Operation::Multiplication, kPlusGrand,
     E(true, kBiais + 1, kUn), kMoinsInfini, kDepassement},
    {"largest / smallest subnormal", Operation::Division, kPlusGrand, kPlusPetitSousNormal, kInfini,
     kDepassement},
    // Gradual underflow, into and out of the subnormal range.
    {"smallest subnormal / 2 ties to +0", Operation::Multiplication, kPlusPetitSousNormal,
     E(false, kBiais - 1, kUn), kZero, kAucun},
    {"-smallest subnormal / 2 ties to -0", Operation::Division, E(true, 0, 1),
     E(false, kBiais + 1, kUn), kMoinsZero, kAucun},
    {"smallest subnormal * 0,75 rounds up", Operation::Multiplication, kPlusPetitSousNormal,
     E(false, kBiais - 1, 0xC000000000000000), kPlusPetitSousNormal, kAucun},
    {"3 subnormal units / 2 ties to 2", Operation::Multiplication, E(false, 0, 3),
     E(false, kBiais - 1, kUn), E(false, 0, 2), kAucun},
    {"largest subnormal + smallest is the smallest normal", Operation::Addition,
     E(false, 0, kTousUns >> 1), kPlusPetitSousNormal, kPlusPetitNormal, kAucun},
    {"smallest normal - smallest subnormal", Operation::Soustraction, kPlusPetitNormal,
     kPlusPetitSousNormal, E(false, 0, kTousUns >> 1), kAucun},
    {"smallest normal * (1-ulp) ties out of the subnormals", Operation::Multiplication,
     kPlusPetitNormal, E(false, kBiais - 1, kTousUns), kPlusPetitNormal, kAucun},
    {"smallest normal / 3", Operation::Division, kPlusPetitNormal,
     E(false, kBiais + 1, 0xC000000000000000), E(false, 0, 0x2AAAAAAAAAAAAAAB), kAucun},
    {"tiny * tiny is +0", Operation::Multiplication, E(false, 1, kUn), E(false, 1, kUn), kZero,
     kAucun},
    // Signed zeros.
    {"x - x is +0", Operation::Soustraction, kMoinsUn, kMoinsUn, kZero, kAucun},
    {"-1 + 1 is +0", Operation::Addition, kMoinsUn, kUnE, kZero, kAucun},
    {"-0 + -0 is -0", Operation::Addition, kMoinsZero, kMoinsZero, kMoinsZero, kAucun},
    {"-0 - +0 is -0", Operation::Soustraction, kMoinsZero, kZero, kMoinsZero, kAucun},
    {"-0 + +0 is +0", Operation::Addition, kMoinsZero, kZero, kZero, kAucun},
    {"-0 * 5 is -0", Operation::Multiplication, kMoinsZero,
     E(false, kBiais + 2, 0xA000000000000000), kMoinsZero, kAucun},
    {"0 / -3 is -0", Operation::Division, kZero, E(true, kBiais + 1, 0xC000000000000000),
     kMoinsZero, kAucun},
    {"-0 + subnormal is the subnormal", Operation::Addition, kMoinsZero, E(true, 0, 5),
     E(true, 0, 5), kAucun},
    // Infinities, division by zero and the invalid operations.
    {"1 / +0", Operation::Division, kUnE, kZero, kInfini, kDivisionParZero},
    {"1 / -0", Operation::Division, kUnE, kMoinsZero, kMoinsInfini, kDivisionParZero},
    {"-subnormal / +0", Operation::Division, E(true, 0, 1), kZero, kMoinsInfini, kDivisionParZero},
    {"inf / 0 is inf without error", Operation::Division, kInfini, kZero, kInfini, kAucun},
    {"1 / inf is +0", Operation::Division, kUnE, kInfini, kZero, kAucun},
    {"0 / 0", Operation::Division, kZero, kMoinsZero, kNaNDefaut, kInvalide},
    {"inf / inf", Operation::Division, kInfini, kMoinsInfini, kNaNDefaut, kInvalide},
    {"inf - inf", Operation::Soustraction, kInfini, kInfini, kNaNDefaut, kInvalide},
    {"inf + -inf", Operation::Addition, kInfini, kMoinsInfini, kNaNDefaut, kInvalide},
    {"inf + inf", Operation::Addition, kInfini, kInfini, kInfini, kAucun},
    {"0 * -inf", Operation::Multiplication, kZero, kMoinsInfini, kNaNDefaut, kInvalide},
    {"-inf * -1", Operation::Multiplication, kMoinsInfini, kMoinsUn, kInfini, kAucun},
    // NaNs: quiet ones propagate silently, signalling ones are invalid and come out quiet.
    {"quiet NaN + 1", Operation::Addition, E(false, 0x7FFF, 0xC000000000000123), kUnE,
     E(false, 0x7FFF, 0xC000000000000123), kAucun},
    {"1 - -quiet NaN keeps its sign", Operation::Soustraction, kUnE,
     E(true, 0x7FFF, 0xC000000000000123), E(true, 0x7FFF, 0xC000000000000123), kAucun},
    {"signalling NaN * 1", Operation::Multiplication, E(true, 0x7FFF, 0x8000000000000005), kUnE,
     E(true, 0x7FFF, 0xC000000000000005), kInvalide},
    {"the larger significand wins", Operation::Division, E(false, 0x7FFF, 0xC000000000000001),
     E(true, 0x7FFF, 0xC000000000000002), E(true, 0x7FFF, 0xC000000000000002), kAucun},
    {"a quiet NaN beats a signalling one", Operation::Addition,
     E(false, 0x7FFF, 0xBFFFFFFFFFFFFFFF), E(false, 0x7FFF, 0xC000000000000000),
     E(false, 0x7FFF, 0xC000000000000000), kInvalide},
    {"equal significands: the positive one", Operation::Addition,
     E(true, 0x7FFF, 0xC000000000000001), E(false, 0x7FFF, 0xC000000000000001),
     E(false, 0x7FFF, 0xC000000000000001), kAucun},
    {"NaN * 0 is the NaN, not invalid", Operation::Multiplication, kZero,
     E(false, 0x7FFF, 0xC000000000000007), E(false, 0x7FFF, 0xC000000000000007), kAucun},
    // Unsupported encodings, as the x87 unit takes them: invalid, the default NaN, before any
    // other rule (a NaN operand, a zero divisor).
    {"unnormal + 1", Operation::Addition, kUnnormal, kUnE, kNaNDefaut, kInvalide},
    {"quiet NaN + unnormal", Operation::Addition, E(false, 0x7FFF, 0xC000000000000001), kUnnormal,
     kNaNDefaut, kInvalide},
    {"pseudo-NaN - signalling NaN", Operation::Soustraction, E(false, 0x7FFF, 0x4000000000000001),
     E(false, 0x7FFF, 0x8000000000000001), kNaNDefaut, kInvalide},
    {"pseudo-infinity * 0", Operation::Multiplication, E(false, 0x7FFF, 0), kZero, kNaNDefaut,
     kInvalide},
    {"1 / unnormal with a zero significand", Operation::Division, kUnE, E(false, kBiais, 0),
     kNaNDefaut, kInvalide},
    {"unnormal / 0 is no division by zero", Operation::Division, kUnnormal, kZero, kNaNDefaut,
     kInvalide},
    // A pseudo-denormal is read as its value; a result is never one.
    {"pseudo-denormal + 0 comes out normal", Operation::Addition, kPseudoDenormal, kZero,
     E(false, 1, kUn | 1), kAucun},
    {"-pseudo-denormal + -0 keeps its sign", Operation::Addition, E(true, 0, kUn), kMoinsZero,
     E(true, 1, kUn), kAucun},
    {"pseudo-denormal * 1", Operation::Multiplication, kPseudoDenormal, kUnE, E(false, 1, kUn | 1),
     kAucun},
    {"pseudo-denormal + subnormal", Operation::Addition, kPseudoDenormal,
     E(false, 0, 0x4000000000000000), E(false, 1, 0xC000000000000001), kAucun},
    {"pseudo-denormal / 0", Operation::Division, kPseudoDenormal, kZero, kInfini, kDivisionParZero},
};

TEST(EtenduExemples, Operations) {
    for (const Exemple& e : kExemples) {
        // The flags are part of the expected result, so a row with the right bits but an extra or
        // absent flag fails as well.
        const Etendu::Resultat attendu{e.attendu, e.drapeaux};
        EXPECT_TRUE(MemeResultat("expected", e.op, e.a, e.b, attendu, Calculer(e.op, e.a, e.b)))
            << e.nom;
    }
}

TEST(EtenduExemples, ArrondirEntier64) {
    struct Cas {
        const char* nom;
        Etendu x;
        // Rows marked invalid hold 0 here, and the loop compares it too: an out-of-range or NaN
        // input must yield 0 as well as the flag.
        std::int64_t attendu;
        bool invalide;
    };
    // The range is not symmetric: rounding to -2^63 is valid while rounding to +2^63 is not, so
    // the two signs of 2^63-0,5 expect different outcomes.
    const std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // The longer name avoids hiding kMax, the largest finite exponent, which kPlusGrand uses.
    const std::int64_t kMaxEntier = std::numeric_limits<std::int64_t>::max();
    // At exponent kBiais + 62 the last significand bit is worth 0,5, so kTousUns is 2^63-0,5 and
    // kTousUns << 1 is 2^63-1. The range has to be judged after rounding: 2^63-0,5 lies below the
    // limit, but ties to 2^63 and is invalid. Ties look at the integer's parity: kUn | 1 is
    // 2^62+0,5 and goes down to 2^62, kUn | 3 is 2^62+1,5 and goes up to 2^62+2.
    const Cas cas[] = {
        {"2,5 ties to 2", E(false, kBiais + 1, 0xA000000000000000), 2, false},
        {"-2,5 ties to -2", E(true, kBiais + 1, 0xA000000000000000), -2, false},
        {"3,5 ties to 4", E(false, kBiais + 1, 0xE000000000000000), 4, false},
        {"0,5 ties to 0", E(false, kBiais - 1, kUn), 0, false},
        {"-0,5 ties to 0", E(true, kBiais - 1, kUn), 0, false},
        {"0,5+ulp rounds to 1", E(false, kBiais - 1, kUn | 1), 1, false},
        {"smallest subnormal is 0", E(true, 0, 1), 0, false},
        {"-0 is 0", kMoinsZero, 0, false},
        {"2^63-1", E(false, kBiais + 62, kTousUns << 1), kMaxEntier, false},
        {"2^63-0,5 ties to 2^63: out of range", E(false, kBiais + 62, kTousUns), 0, true},
        {"-(2^63-0,5) ties to -2^63", E(true, kBiais + 62, kTousUns), kMin, false},
        {"-2^63", E(true, kBiais + 63, kUn), kMin, false},
        {"2^63", E(false, kBiais + 63, kUn), 0, true},
        {"-(2^63+1)", E(true, kBiais + 63, kUn | 1), 0, true},
        {"2^62+0,5 ties to 2^62", E(false, kBiais + 62, kUn | 1), std::int64_t{1} << 62, false},
        {"2^62+1,5 ties to 2^62+2", E(false, kBiais + 62, kUn | 3), (std::int64_t{1} << 62) + 2,
         false},
        {"largest finite", kPlusGrand, 0, true},
        {"-inf", kMoinsInfini, 0, true},
        {"quiet NaN", kNaNDefaut, 0, true},
    };
    for (const Cas& c : cas) {
        const Etendu::Entier64 r = c.x.ArrondirEntier64();
        EXPECT_EQ(r.Invalide(), c.invalide) << c.nom;
        EXPECT_EQ(r.valeur, c.attendu) << c.nom;
    }
}

TEST(EtenduExemples, ArrondirDouble) {
    struct Cas {
        const char* nom;
        Etendu x;
        // Held as bits because a comparison of doubles would take -0 for +0 and would never match
        // a NaN.
        std::uint64_t attendu;
        bool depassement;
    };
    // A double keeps 53 of the 64 significand bits, so the low 11 are rounded away: one double
    // unit is 0x800 and half of it 0x400. Thus 0x8000000000000C00 is an odd unit plus a half and
    // rounds to two units, ending in 2. Fewer bits survive below the double's normal range, where
    // the unit stays 2^-1074: 1,5 units tie to 2. A NaN payload is shifted down by the same 11
    // bits, so 0x800 becomes 1.
    const Cas cas[] = {
        {"1 + half a double ulp ties to 1", E(false, kBiais, 0x8000000000000400),
         0x3FF0000000000000, false},
        {"odd + half a double ulp ties up", E(false, kBiais, 0x8000000000000C00),
         0x3FF0000000000002, false},
        {"just over the half rounds up", E(false, kBiais, 0x8000000000000401), 0x3FF0000000000001,
         false},
        {"all ones round up a binade", E(true, kBiais, kTousUns), 0xC000000000000000, false},
        {"largest double + half ulp overflows", E(false, kBiais + 1023, 0xFFFFFFFFFFFFFC00),
         0x7FF0000000000000, true},
        {"largest double + under half ulp", E(false, kBiais + 1023, 0xFFFFFFFFFFFFFBFF),
         0x7FEFFFFFFFFFFFFF, false},
        {"2^1024 overflows to -inf", E(true, kBiais + 1024, kUn), 0xFFF0000000000000, true},
        {"largest extended overflows", kPlusGrand, 0x7FF0000000000000, true},
        {"half the smallest subnormal ties to 0", E(false, kBiais - 1075, kUn), 0, false},
        {"just over half the smallest subnormal", E(true, kBiais - 1075, kUn | 1),
         0x8000000000000001, false},
        {"1,5 smallest subnormals tie to 2", E(false, kBiais - 1074, 0xC000000000000000), 2, false},
        {"just under the smallest normal rounds up to it", E(false, kBiais - 1023, kTousUns),
         0x0010000000000000, false},
        {"extended subnormal is 0", E(false, 0, kTousUns >> 1), 0, false},
        {"-0", kMoinsZero, 0x8000000000000000, false},
        {"-inf", kMoinsInfini, 0xFFF0000000000000, false},
        {"NaN keeps the top of its payload", E(false, 0x7FFF, 0xC000000000000800),
         0x7FF8000000000001, false},
        {"signalling NaN comes out quiet", E(true, 0x7FFF, 0x8000000000000800), 0xFFF8000000000001,
         false},
    };
    for (const Cas& c : cas) {
        const Etendu::VersDouble r = c.x.ArrondirDouble();
        EXPECT_EQ(BitsDouble(r.valeur), c.attendu) << c.nom;
        // An infinite operand gives an infinite double without overflow; the flag is for finite
        // values that rounded out of range.
        EXPECT_EQ(r.Depassement(), c.depassement) << c.nom;
    }
}

TEST(EtenduExemples, DepuisDouble) {
    // The double nearest 0,1 has significand 0x1999999999999A. Shifted up by 11 bits it ends in
    // D000, which shows that the conversion is exact and does not recompute 0,1 to 64 bits.
    EXPECT_EQ(Etendu::DepuisDouble(0.1), E(false, kBiais - 4, 0xCCCCCCCCCCCCD000));
    EXPECT_EQ(Etendu::DepuisDouble(-0.0), kMoinsZero);
    // A double subnormal is normal here because the extended exponent reaches much lower: bit
    // pattern 1 is 2^-1074, so its single bit moves to bit 63.
    EXPECT_EQ(Etendu::DepuisDouble(DoubleDepuisBits(1)), E(false, kBiais - 1074, kUn));
    // The 52 fraction bits, all set, move up to the top of the significand, leaving 12 zero bits,
    // and the leading one gives exponent -1023.
    EXPECT_EQ(Etendu::DepuisDouble(DoubleDepuisBits(0x000FFFFFFFFFFFFF)),
              E(false, kBiais - 1023, 0xFFFFFFFFFFFFF000));
    EXPECT_EQ(Etendu::DepuisDouble(std::numeric_limits<double>::infinity()), kInfini);
    // A signalling NaN stays signalling; the first operation on it is invalid.
    const Etendu signalant = Etendu::DepuisDouble(DoubleDepuisBits(0x7FF0000000000001));
    // Such checks need == to hold for two NaNs with the same fields, unlike a floating-point
    // comparison; ordering is Comparer's task.
    EXPECT_EQ(signalant, E(false, 0x7FFF, 0x8000000000000800));
    EXPECT_TRUE(signalant.EstSignalant());
    const Etendu::Resultat r = Etendu::Additionner(signalant, kUnE);
    EXPECT_TRUE(r.Invalide());
    // Quieting sets bit 62 and keeps the payload: 0x8000000000000800 becomes 0xC000000000000800.
    EXPECT_EQ(r.valeur, E(false, 0x7FFF, 0xC000000000000800));
}

TEST(EtenduExemples, DepuisEntier64EtChiffres) {
    EXPECT_EQ(Etendu::DepuisEntier64(0), kZero);
    EXPECT_EQ(Etendu::DepuisEntier64(-1), kMoinsUn);
    // The magnitude 2^63 has no positive int64, so a plain negation of the input would overflow
    // before the conversion.
    EXPECT_EQ(Etendu::DepuisEntier64(std::numeric_limits<std::int64_t>::min()),
              E(true, kBiais + 63, kUn));
    // 2^63-1 has 63 bits, so normalising shifts it up by one and leaves the last bit zero; nothing
    // is rounded.
    EXPECT_EQ(Etendu::DepuisEntier64(std::numeric_limits<std::int64_t>::max()),
              E(false, kBiais + 62, kTousUns << 1));
    EXPECT_EQ(Etendu::DepuisChiffre(0), kZero);
    // 7 is 1,75 * 4, hence exponent +2 and top bits 1110; 9 is 1,125 * 8, hence +3 and 1001.
    EXPECT_EQ(Etendu::DepuisChiffre(7), E(false, kBiais + 2, 0xE000000000000000));
    EXPECT_EQ(Etendu::DepuisChiffre(9), E(false, kBiais + 3, 0x9000000000000000));
}

TEST(EtenduExemples, Comparer) {
    struct Cas {
        Etendu a, b;
        // Zero means equal only when ordonne is true; an unordered pair also gives 0, so a caller
        // must look at both.
        int signe;
        bool ordonne;
    };
    // The signs of zero are ignored, whichever side each is on. For negative operands the larger
    // significand is the smaller value: -(1+ulp) is below -1.
    const Cas cas[] = {
        {kMoinsZero, kZero, 0, true},
        {kZero, kMoinsZero, 0, true},
        {kMoinsZero, kPlusPetitSousNormal, -1, true},
        {E(true, 0, 1), kZero, -1, true},
        {kMoinsInfini, E(true, kMax, kTousUns), -1, true},
        {kInfini, kInfini, 0, true},
        {E(true, kBiais, kUn | 1), kMoinsUn, -1, true},
        {E(false, 0, kTousUns >> 1), kPlusPetitNormal, -1, true},
        {kNaNDefaut, kNaNDefaut, 0, false},
        {kUnE, E(false, 0x7FFF, 0x8000000000000001), 0, false},
    };
    for (const Cas& c : cas) {
        const Etendu::Comparaison r = Etendu::Comparer(c.a, c.b);
        // These rows carry no name, so the operands' bits identify a failure.
        EXPECT_EQ(r.signe, c.signe) << Bits(c.a) << " " << Bits(c.b);
        EXPECT_EQ(r.ordonne, c.ordonne) << Bits(c.a) << " " << Bits(c.b);
    }
}

// What the x87 unit gives for the encodings no operation makes, in a
// comparison (quiet, as the type's) and a conversion.
TEST(EtenduExemples, ComparerEtConvertirLesEncodagesNonSupportes) {
    struct CasComparaison {
        const char* nom;
        Etendu a, b;
        int signe;
        bool ordonne;
        Drapeaux drapeaux;
    };
    // An unsupported operand makes the pair unordered and invalid even when both sides have
    // identical bits, as the pseudo-infinity shows. A quiet NaN is unordered without a flag.
    // Pseudo-denormals compare by value, not by exponent field: E(false, 0, kTousUns) reads as
    // exponent 1 and so exceeds E(false, 1, kUn | 1).
    const CasComparaison comparaisons[] = {
        {"unnormal and 1", kUnnormal, kUnE, 0, false, kInvalide},
        {"pseudo-infinity and itself", E(false, 0x7FFF, 0), E(false, 0x7FFF, 0), 0, false,
         kInvalide},
        {"quiet NaN: unordered only", kNaNDefaut, kUnE, 0, false, kAucun},
        {"signalling NaN: invalid", kUnE, E(false, 0x7FFF, 0x8000000000000001), 0, false,
         kInvalide},
        {"pseudo-denormal = the smallest normal", E(false, 0, kUn), kPlusPetitNormal, 0, true,
         kAucun},
        {"largest pseudo-denormal above the smallest normal", E(false, 0, kTousUns),
         E(false, 1, kUn | 1), 1, true, kAucun},
        {"-pseudo-denormal below -largest subnormal", E(true, 0, kUn), E(true, 0, kTousUns >> 1),
         -1, true, kAucun},
    };
    for (const CasComparaison& c : comparaisons) {
        const Etendu::Comparaison r = Etendu::Comparer(c.a, c.b);
        EXPECT_EQ(r.signe, c.signe) << c.nom;
        EXPECT_EQ(r.ordonne, c.ordonne) << c.nom;
        // Compared as text, so that a mismatch prints readable flags.
        EXPECT_EQ(TexteDrapeaux(r.drapeaux), TexteDrapeaux(c.drapeaux)) << c.nom;
    }

    struct CasConversion {
        const char* nom;
        Etendu x;
        bool entierInvalide;
        std::uint64_t doubleAttendu;
        Drapeaux drapeauxDouble;
    };
    // The second unnormal has a magnitude that would fit an int64, so its rejection comes from the
    // encoding and not from the range check. In the double, unsupported encodings give the
    // negative quiet NaN with an empty payload, whereas a signalling NaN keeps its own payload.
    const CasConversion conversions[] = {
        {"unnormal", kUnnormal, true, 0xFFF8000000000000, kInvalide},
        {"unnormal 2^62 in the integers' range", E(true, kBiais + 62, kTousUns >> 1), true,
         0xFFF8000000000000, kInvalide},
        {"pseudo-infinity", E(true, 0x7FFF, 0), true, 0xFFF8000000000000, kInvalide},
        {"pseudo-NaN", E(false, 0x7FFF, 0x4000000000000800), true, 0xFFF8000000000000, kInvalide},
        {"signalling NaN comes out quiet, invalid", E(true, 0x7FFF, 0x8000000000000800), true,
         0xFFF8000000000001, kInvalide},
        {"pseudo-denormal is a tiny value", E(true, 0, kUn), false, 0x8000000000000000, kAucun},
    };
    for (const CasConversion& c : conversions) {
        const Etendu::Entier64 n = c.x.ArrondirEntier64();
        EXPECT_EQ(n.Invalide(), c.entierInvalide) << c.nom;
        // The one row that converts to a valid integer is the pseudo-denormal, far below 0,5,
        // hence the fixed 0.
        if (!c.entierInvalide) {
            EXPECT_EQ(n.valeur, 0) << c.nom;
        }
        const Etendu::VersDouble d = c.x.ArrondirDouble();
        EXPECT_EQ(BitsDouble(d.valeur), c.doubleAttendu) << c.nom;
        EXPECT_EQ(TexteDrapeaux(d.drapeaux), TexteDrapeaux(c.drapeauxDouble)) << c.nom;
    }
}

TEST(EtenduExemples, Accesseurs) {
    EXPECT_TRUE(kMoinsZero.EstZero());
    EXPECT_TRUE(kMoinsZero.Negatif());
    EXPECT_FALSE(kPlusPetitSousNormal.EstZero());
    EXPECT_TRUE(kPlusGrand.EstFini());
    EXPECT_TRUE(kMoinsInfini.EstInfini());
    EXPECT_FALSE(kMoinsInfini.EstPasUnNombre());
    EXPECT_TRUE(kNaNDefaut.EstPasUnNombre());
    EXPECT_FALSE(kNaNDefaut.EstSignalant());
    // Together these lines draw the border: a non-zero exponent, 0x7FFF included, needs bit 63
    // set, while exponent 0 is supported with that bit set or clear.
    EXPECT_TRUE(kUnnormal.EstNonSupporte());
    EXPECT_TRUE(E(false, kBiais, 0).EstNonSupporte());
    EXPECT_TRUE(E(true, 0x7FFF, 0).EstNonSupporte());
    EXPECT_TRUE(E(false, 0x7FFF, 0x4000000000000000).EstNonSupporte());
    EXPECT_FALSE(kPseudoDenormal.EstNonSupporte());
    EXPECT_FALSE(kPlusPetitSousNormal.EstNonSupporte());
    EXPECT_FALSE(kZero.EstNonSupporte());
    EXPECT_FALSE(kInfini.EstNonSupporte());
    EXPECT_EQ(kUnE.Oppose(), kMoinsUn);
    // Negation flips the sign bit even on zero; computing 0 - x would give +0 for +0.
    EXPECT_EQ(kZero.Oppose(), kMoinsZero);
    // Evaluated at compile time, so losing constexpr on DepuisChamps or Significande breaks the
    // build rather than a test run.
    static_assert(Etendu::DepuisChamps(true, 0x3FFF, 1ULL << 63).Significande() == 1ULL << 63,
                  "DepuisChamps is usable in constants");
    EXPECT_EQ(Etendu(), kZero);
}

} // namespace
