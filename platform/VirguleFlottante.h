// The error raised when an arithmetic result is invalid: a salary whose
// count of ten-thousandths leaves the signed 64-bit range.
#pragma once

#include <stdexcept>

// The platform's error for an invalid floating-point operation. Its message is
// the one the standard error box shows (followed by a full stop there).
class EInvalidOp : public std::runtime_error {
public:
    EInvalidOp();
};
