#include "ReferenceReglages.h"

#include "DecodageUtf8.h"
#include "LocalesPosix.h"
#include "ReferenceCasse.h"

namespace {
std::u16string Utf16(const std::string& texte) {
    std::u16string unites(texte.size(), u'\0');
    unites.resize(DecoderUtf8(texte, unites.data()));
    return unites;
}
} // namespace

namespace reference {

// Any POSIX name the machine's ICU knows, no locale generated for it.
Reglages ReglagesDepuisNom(const std::string& nomPosix) {
    return Reglages{nomPosix, SeparateurDecimalDeLocale(nomPosix), LocaleIcuDepuisPosix(nomPosix)};
}

bool MemeLocalisation(const std::string& a, const std::string& b, const std::string& locale) {
    return EgauxSansCasseIcu(Utf16(a), Utf16(b), locale);
}

} // namespace reference
