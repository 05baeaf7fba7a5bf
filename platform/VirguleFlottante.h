// Floating-point mode of the processor and the error raised when an
// arithmetic result is invalid (out of range, overflow, division by zero).
#pragma once

#include <cfloat>
#include <stdexcept>

// The money rules are written for 80-bit extended precision.
static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 80-bit extended format");

// The platform's error for an invalid floating-point operation. Its message is
// the one the standard error box shows (followed by a full stop there).
class EInvalidOp : public std::runtime_error {
public:
    EInvalidOp();
};

// Puts the unit in the program's one mode: 64-bit significand, round to
// nearest with ties to even, every hardware exception masked, flags clear.
// Called at start-up and after any caught arithmetic error.
void InitialiserModeVirguleFlottante();

// Whether the unit is in that mode (precision and rounding fields).
bool ModeVirguleFlottanteNominal();

// Whether the control word is exactly the program's mode; one store, cheap
// enough to ask before every conversion.
inline bool ModeVirguleFlottanteExact() {
    unsigned short mot;
    asm volatile("fnstcw %0" : "=m"(mot));
    return mot == 0x037F;
}

// Whether any sticky exception flag is raised, errors or not.
bool IndicateursVirguleFlottanteLeves();

// Clears the sticky exception flags.
void EffacerIndicateursVirguleFlottante();

// Whether invalid operation, division by zero or overflow was flagged since
// the last clear. Underflow, denormal and inexact never count.
bool ErreurVirguleFlottanteSignalee();

// Whether invalid operation or overflow was flagged (the reading rule).
bool InvalideOuDepassementSignale();

// Rounds x to the nearest signed 64-bit integer, ties to even. Returns false,
// with the flags cleared, when x is out of range or not a number.
bool ArrondirVersEntier64(long double x, long long& resultat);

// As above, but an out-of-range value raises EInvalidOp after restoring the
// mode (the salary rules let this error escape).
long long ArrondirVersEntier64OuErreur(long double x);
