/*
 * Uses ICU to decide whether two texts are canonically equal without regard to case, and to
 * generate pairs of texts to try that on. The generator draws one text unit by unit, derives a
 * second by changing units and sometimes a whole text, and only then converts both to UTF-8. The
 * random draws come from the caller's source, so the same sequence of draws gives the same pair.
 * Invalid bytes travel through the UTF-16 text as lone trail surrogates and become single bytes
 * again in the conversion.
 */
#include "ReferenceCasse.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/unorm.h>
#include <unicode/utf16.h>

#include <cstring>
#include <stdexcept>

namespace reference {

namespace {

// ICU owns the instance and shares it, so a reference is returned and nothing is released.
const icu::Normalizer2& Nfd() {
    UErrorCode statut = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(statut);
    if (U_FAILURE(statut)) {
        throw std::runtime_error("ICU : pas de NFD");
    }
    return *nfd;
}

const icu::Normalizer2& Nfc() {
    UErrorCode statut = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(statut);
    if (U_FAILURE(statut)) {
        throw std::runtime_error("ICU : pas de NFC");
    }
    return *nfc;
}

// Read by ICU's locale parser, not by the program's.
bool Turcique(const std::string& locale) {
    const icu::Locale l(locale.c_str());
    return std::strcmp(l.getLanguage(), "tr") == 0 || std::strcmp(l.getLanguage(), "az") == 0;
}

// The length is passed, so a zero unit inside the text does not end it.
icu::UnicodeString Icu(const std::u16string& texte) {
    return icu::UnicodeString(texte.data(), static_cast<int32_t>(texte.size()));
}

// getBuffer() promises no terminating zero, hence the explicit length.
std::u16string Std(const icu::UnicodeString& texte) {
    return std::u16string(texte.getBuffer(), static_cast<std::size_t>(texte.length()));
}

// If ICU reports a failure the text comes back unchanged.
icu::UnicodeString Normaliser(const icu::Normalizer2& forme, const icu::UnicodeString& texte) {
    UErrorCode statut = U_ZERO_ERROR;
    icu::UnicodeString resultat = forme.normalize(texte, statut);
    return U_SUCCESS(statut) ? resultat : texte;
}

// Letters and marks where case, folding and normalisation disagree most: the
// Turkish i's, the Greek iota subscript and the marks it reorders around,
// expansions (ß, ligatures, ŉ), singletons (Kelvin, Ohm, Ångström), title case
// digraphs, Cherokee (which folds to upper case), Deseret and Adlam beyond
// the BMP, Hangul and Arabic.
const UChar32 kRemarquables[] = {
    u'I',    u'i',    0x0131,  0x0130,  0x0307,  0x0345,  0x0342, 0x0313, 0x0314, 0x0301,
    0x0300,  0x0308,  0x0323,  0x0328,  0x031B,  0x1DD1,  0x0399, 0x03B9, 0x0391, 0x03B1,
    0x1FBE,  0x1FB7,  0x1F84,  0x1F0C,  0x1FBC,  0x1FB3,  0x1FF3, 0x1FFC, 0x0390, 0x03B0,
    0x1FD3,  0x03A3,  0x03C3,  0x03C2,  0x00DF,  0x1E9E,  0xFB00, 0xFB03, 0xFB05, 0xFB06,
    0x0149,  0x01F0,  0x1E96,  0xFB13,  0x212A,  0x212B,  0x2126, 0x00C5, 0x00E5, 0x01C4,
    0x01C5,  0x01C6,  0x01F1,  0x017F,  0x1E9B,  0x03D0,  0x03F4, 0x13A0, 0xAB70, 0x13F8,
    0x10400, 0x10428, 0x1E900, 0x1E922, 0x10C80, 0x118A0, 0xAC00, 0x1100, 0x1161, 0x11A8,
    0x0627,  0x0644,  0x0647,  0x064B,  0x0651,  0x0670,  0x0660, 0x0663, 0x066B, 0x0622,
    0x0653,  0x200D,  0x200C,  0x202E,  0x00A0,  u'E',    u'e',   0x00E9, 0x00C9, u' ',
    0x6771,  0x4EAC,  0x0130,  0x0049,  0x0069,  0x0131,  0x0307, 0x0345, 0x03B9, 0x0399,
};

// Both ends are included, so a draw from it covers fin - debut + 1 code points.
struct Plage {
    UChar32 debut;
    UChar32 fin;
};
const Plage kPlages[] = {
    {0x0041, 0x007A},   {0x00C0, 0x024F},   {0x0300, 0x036F}, {0x0370, 0x03FF}, {0x0400, 0x052F},
    {0x0530, 0x058F},   {0x0600, 0x06FF},   {0x10A0, 0x10FF}, {0x13A0, 0x13FF}, {0x1AB0, 0x1AFF},
    {0x1C80, 0x1CBF},   {0x1DC0, 0x1DFF},   {0x1E00, 0x1FFF}, {0x20D0, 0x20FF}, {0x2C00, 0x2C7F},
    {0xA640, 0xA69F},   {0xA720, 0xA7FF},   {0xAB70, 0xABBF}, {0xFB00, 0xFB4F}, {0xFF21, 0xFF5A},
    {0x10400, 0x1044F}, {0x1E900, 0x1E95F},
};

// Bytes that neither start nor continue a sequence once they stand alone
// between whole characters: continuation bytes, C0, C1 and F5 to FF.
constexpr std::uint32_t kOctetsInvalides = (0xC1 - 0x80 + 1) + (0xFF - 0xF5 + 1);

// Maps [0, 77) onto the two runs of bytes: 0 gives 0x80, 65 gives 0xC1, 66 gives 0xF5 and 76 gives
// 0xFF, which become U+DC80, U+DCC1, U+DCF5 and U+DCFF.
char16_t OctetInvalide(std::uint32_t i) {
    const std::uint32_t octet = i < 0xC1 - 0x80 + 1 ? 0x80 + i : 0xF5 + (i - (0xC1 - 0x80 + 1));
    return static_cast<char16_t>(0xDC00 + octet);
}

// Of 20 draws, 8 take a remarkable letter, 8 a letter from a range, 3 any code point but a
// surrogate and 1 an invalid byte. No lone lead surrogate is ever appended, so a byte's trail
// surrogate cannot pair up with the unit before it.
void Ajouter(icu::UnicodeString& texte, SourceHasard& hasard) {
    const std::uint32_t genre = hasard.Entier(20);
    if (genre < 8) {
        texte.append(kRemarquables[hasard.Entier(std::size(kRemarquables))]);
    } else if (genre < 16) {
        const Plage& p = kPlages[hasard.Entier(std::size(kPlages))];
        texte.append(static_cast<UChar32>(
            p.debut +
            static_cast<UChar32>(hasard.Entier(static_cast<std::uint32_t>(p.fin - p.debut + 1)))));
    } else if (genre < 19) {
        // The draw leaves out the 0x800 surrogates and the shift below jumps over them: 0xD800
        // becomes 0xE000, and the largest draw, 0x10F7FF, becomes 0x10FFFF.
        UChar32 c = static_cast<UChar32>(hasard.Entier(0x110000 - 0x800));
        if (c >= 0xD800) {
            c += 0x800; // no surrogate code points
        }
        texte.append(c);
    } else {
        texte.append(OctetInvalide(hasard.Entier(kOctetsInvalides)));
    }
}

bool EstOctetInvalide(UChar32 c) {
    return c >= 0xDC80 && c <= 0xDCFF;
}

// One unit as the copy holds it.
icu::UnicodeString Changer(UChar32 c, SourceHasard& hasard, const icu::Locale& locale) {
    icu::UnicodeString unite(c);
    // An invalid byte is copied as it is, before any draw is made for it.
    if (EstOctetInvalide(c)) {
        return unite;
    }
    // Nine of the fourteen values have a case of their own; the other five keep the unit, so that
    // many pairs stay equal.
    switch (hasard.Entier(14)) {
    case 0:
        return unite.toUpper(locale);
    case 1:
        return unite.toLower(locale);
    case 2:
        return icu::UnicodeString(u_totitle(c));
    case 3:
        return unite.foldCase();
    case 4:
        return Normaliser(Nfd(), unite);
    case 5:
        // The simple mapping, one code point to one and without locale: ß stays ß here, while the
        // full mapping of case 0 gives SS.
        return icu::UnicodeString(u_toupper(c));
    case 6: {
        icu::UnicodeString autre;
        Ajouter(autre, hasard);
        return autre;
    }
    case 7:
        return {};
    case 8:
        Ajouter(unite, hasard);
        return unite;
    default:
        return unite;
    }
}

} // namespace

// Equality is a zero result from the comparison. An ICU error throws, so that it cannot pass for a
// difference.
bool EgauxSansCasseIcu(const std::u16string& a, const std::u16string& b,
                       const std::string& locale) {
    icu::UnicodeString ua = Icu(a), ub = Icu(b);
    uint32_t options = U_COMPARE_IGNORE_CASE;
    if (Turcique(locale)) {
        const icu::Locale turc("tr");
        ua = Normaliser(Nfd(), ua).toLower(turc);
        ub = Normaliser(Nfd(), ub).toLower(turc);
        options |= U_FOLD_CASE_EXCLUDE_SPECIAL_I;
    }
    UErrorCode statut = U_ZERO_ERROR;
    const int32_t ordre =
        unorm_compare(ua.getBuffer(), ua.length(), ub.getBuffer(), ub.length(), options, &statut);
    if (U_FAILURE(statut)) {
        throw std::runtime_error(std::string("unorm_compare : ") + u_errorName(statut));
    }
    return ordre == 0;
}

std::pair<TexteDouble, TexteDouble> PaireLocalisations(SourceHasard& hasard,
                                                       const std::string& locale) {
    const icu::Locale l(locale.c_str());
    icu::UnicodeString a;
    // One time in four the text has 1 to 24 units drawn, otherwise 1 to 6, so most pairs are
    // short.
    const std::uint32_t longueur = 1 + hasard.Entier(hasard.Entier(4) == 0 ? 24 : 6);
    for (std::uint32_t i = 0; i < longueur; ++i) {
        Ajouter(a, hasard);
    }
    icu::UnicodeString b;
    for (int32_t i = 0; i < a.length();) {
        const UChar32 c = a.char32At(i);
        // Advances by one or two UTF-16 units, so a surrogate pair is changed as one letter.
        i += U16_LENGTH(c);
        b.append(Changer(c, hasard, l));
    }
    // Five of the eight values change a whole text. Case 4 composes the first one instead of the
    // copy, so the difference in form can be on either side.
    switch (hasard.Entier(8)) {
    case 0:
        b.toUpper(l);
        break;
    case 1:
        b.toLower(l);
        break;
    case 2:
        b = Normaliser(Nfc(), b);
        break;
    case 3:
        b = Normaliser(Nfd(), b);
        break;
    case 4:
        a = Normaliser(Nfc(), a);
        break;
    default:
        break;
    }
    // Converted after the last change, so that both forms of each text describe the same contents.
    const std::u16string sa = Std(a), sb = Std(b);
    return {TexteDouble{VersUtf8(sa), sa}, TexteDouble{VersUtf8(sb), sb}};
}

std::string VersUtf8(const std::u16string& texte) {
    std::string resultat;
    for (std::size_t i = 0; i < texte.size();) {
        UChar32 c = texte[i++];
        // A lead surrogate is joined only to a trail that follows it; the bound is tested before
        // the next unit is read.
        if (U16_IS_LEAD(c) && i < texte.size() && U16_IS_TRAIL(texte[i])) {
            c = U16_GET_SUPPLEMENTARY(c, texte[i]);
            ++i;
        }
        if (EstOctetInvalide(c)) {
            // U+DCC1 becomes the single byte 0xC1 again. This test must come before the length
            // branches, which would write the surrogate as three bytes.
            resultat += static_cast<char>(c - 0xDC00);
        } else if (c < 0x80) {
            resultat += static_cast<char>(c);
        } else if (c < 0x800) {
            // For é, U+00E9, the top bits give 0xC3 and the low six give 0xA9.
            resultat += static_cast<char>(0xC0 | (c >> 6));
            resultat += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            resultat += static_cast<char>(0xE0 | (c >> 12));
            resultat += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            resultat += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            resultat += static_cast<char>(0xF0 | (c >> 18));
            resultat += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            resultat += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            resultat += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return resultat;
}

} // namespace reference
