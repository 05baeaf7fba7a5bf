// ICU's own canonical caseless comparison, to check the locations' keys
// against, and a generator of location pairs that are often equal under it:
// one text and a copy changed in case, in normalisation form or in a unit.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace reference {

// ICU's unorm_compare with U_COMPARE_IGNORE_CASE (NFD, full case folding,
// NFD). Under Turkish and Azeri it folds with U_FOLD_CASE_EXCLUDE_SPECIAL_I
// after ICU's Turkish lower case, whose rule for I + combining dot above the
// folding alone lacks. Lone surrogates are units of their own.
bool EgauxSansCasseIcu(const std::u16string& a, const std::u16string& b, const std::string& locale);

// One text in both forms: UTF-8 as the program reads it, where an invalid byte
// b stands for the lone surrogate U+DC00 + b of the UTF-16 form.
struct TexteDouble {
    std::string utf8;
    std::u16string utf16;
};

// Where the generator draws from: a pseudo-random generator in the tests,
// the fuzzer's bytes in the fuzz target.
class SourceHasard {
public:
    virtual ~SourceHasard() = default;
    virtual std::uint32_t Entier(std::uint32_t n) = 0; // in [0, n)
};

// A text of Greek, Latin, Turkish, Cyrillic, Arabic, CJK, Hangul and
// supplementary letters, combining marks and invalid bytes, and a copy of it
// changed unit by unit (upper, lower, title or folded case, decomposed or
// composed, replaced, dropped, inserted) and as a whole (upper or lower case
// under the locale, NFC, NFD).
std::pair<TexteDouble, TexteDouble> PaireLocalisations(SourceHasard& hasard,
                                                       const std::string& locale);

// The UTF-8 form of a UTF-16 text, lone surrogates U+DC80..U+DCFF back to
// the invalid bytes they stand for.
std::string VersUtf8(const std::u16string& texte);

} // namespace reference
