// Locations: the comparison keys against ICU's canonical caseless comparison,
// and the keyed list's index against a plain scan. The first byte chooses the
// locale and the mode:
//   generated pairs: the rest drives the pair generator (a text and a copy
//     changed in case, normalisation form or a unit), up to 32 pairs;
//   raw pair: the rest is two UTF-8 texts split at the first zero byte;
//   list: each later byte appends, removes or looks up a location, or
//     changes the locale, and every lookup is held to a scan of the keys.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include <unicode/utf8.h>

#include "ComparaisonLocale.h"
#include "ListeCle.h"
#include "ParametresRegionaux.h"
#include "ReferenceCasse.h"

namespace {

// Turns one input into comparisons that are each answered twice, and aborts at the first
// difference so that the fuzzer records the input. The two pair modes meet in Comparer and hand
// the locale along as an argument. The list mode instead sets the user's locale, then plays its
// bytes as operations on a TListeCle and on a plain vector of the same keys, which must stay in
// step.
const char* const kLocales[] = {"fr_FR", "tr_TR", "az_AZ", "", "el_GR", "TR_TR.UTF-8"};

[[noreturn]] void Desaccord(const std::string& a, const std::string& b, const char* locale,
                            const char* detail) {
    std::fprintf(stderr, "DISAGREEMENT under '%s': %s\n", locale, detail);
    // Both texts go out as hexadecimal bytes, since they may differ only in case or normalisation
    // form, or not be valid UTF-8.
    for (const std::string* texte : {&a, &b}) {
        std::fprintf(stderr, " ");
        for (const unsigned char c : *texte) {
            std::fprintf(stderr, " %02X", c);
        }
        std::fprintf(stderr, "\n");
    }
    std::abort();
}

void Comparer(const std::string& a, const std::u16string& ua, const std::string& b,
              const std::u16string& ub, const char* locale) {
    // Only the verdict is compared, never the keys themselves: a key may take whatever form it
    // likes as long as two keys are equal exactly when ICU finds the texts equal.
    const bool production = CleComparaison(a, locale) == CleComparaison(b, locale);
    const bool icu = reference::EgauxSansCasseIcu(ua, ub, locale);
    if (production != icu) {
        Desaccord(a, b, locale,
                  icu ? "ICU: equal, production: different" : "ICU: different, production: equal");
    }
}

// The fuzzer's bytes as the generator's dice; zeros once they run out.
class SourceOctets : public reference::SourceHasard {
public:
    SourceOctets(const std::uint8_t* donnees, std::size_t taille)
        : FDonnees(donnees), FTaille(taille) {}
    std::uint32_t Entier(std::uint32_t n) override {
        std::uint64_t valeur = 0;
        // Takes just enough bytes to cover n values: n = 300 takes two, as portee goes 1, 256,
        // 65536, while n = 0 or 1 takes none and gives 0. portee has 64 bits because for n above
        // 2^24 it must reach 2^32, which would wrap to 0 in 32 bits.
        for (std::uint64_t portee = 1; portee < n && FLu < FTaille; portee <<= 8) {
            valeur = (valeur << 8) | FDonnees[FLu++];
        }
        return n > 0 ? static_cast<std::uint32_t>(valeur % n) : 0;
    }
    bool Epuise() const { return FLu >= FTaille; }

private:
    const std::uint8_t* FDonnees;
    std::size_t FTaille;
    std::size_t FLu = 0;
};

void PairesGenerees(const std::uint8_t* donnees, std::size_t taille, const char* locale) {
    SourceOctets source(donnees, taille);
    // Exhaustion is tested only between pairs, so the last pair may be completed with zeros. The
    // cap also ends the loop if a pair draws no byte.
    for (int i = 0; i < 32 && !source.Epuise(); ++i) {
        const auto [a, b] = reference::PaireLocalisations(source, locale);
        Comparer(a.utf8, a.utf16, b.utf8, b.utf16, locale);
    }
}

// Strict UTF-8 as ICU reads it; nothing when a byte is ill-formed.
bool Utf16Strict(const std::string& texte, std::u16string& sortie) {
    const auto* octets = reinterpret_cast<const std::uint8_t*>(texte.data());
    const auto longueur = static_cast<int32_t>(texte.size());
    for (int32_t i = 0; i < longueur;) {
        UChar32 c = 0;
        // The macro moves i past the sequence it reads and makes c negative when that sequence is
        // ill-formed.
        U8_NEXT(octets, i, longueur, c);
        if (c < 0) {
            // The units decoded so far stay in sortie, so it is meaningful only when the result is
            // true.
            return false;
        }
        // A code point beyond U+FFFF takes two UTF-16 units: U+1F600 becomes D83D DE00.
        if (c > 0xFFFF) {
            sortie += static_cast<char16_t>(U16_LEAD(c));
            sortie += static_cast<char16_t>(U16_TRAIL(c));
        } else {
            sortie += static_cast<char16_t>(c);
        }
    }
    return true;
}

void PaireBrute(const std::uint8_t* donnees, std::size_t taille, const char* locale) {
    const std::string tout(reinterpret_cast<const char*>(donnees), taille);
    const std::size_t zero = tout.find('\0');
    const std::string a = tout.substr(0, zero);
    // With no zero byte the text is paired with itself, and must be found equal. Only the first
    // zero splits: later ones remain in b.
    const std::string b = zero == std::string::npos ? a : tout.substr(zero + 1);
    std::u16string ua, ub;
    // A pair with an ill-formed text is skipped, because ICU is given UTF-16 and there would be
    // nothing exact to compare.
    if (Utf16Strict(a, ua) && Utf16Strict(b, ub)) {
        Comparer(a, ua, b, ub, locale);
    }
}

void Liste(const std::uint8_t* donnees, std::size_t taille) {
    // Sixteen keys, to match the four bits that choose one. They include the empty key and an
    // ill-formed byte, which the raw pairs leave out.
    static const char* const kCles[] = {"Paris",
                                        "PARIS",
                                        "İstanbul",
                                        "istanbul",
                                        "ISTANBUL",
                                        "ısparta",
                                        "Isparta",
                                        "I\xCC\x87stanbul",
                                        "\u1FB7",
                                        "\u0391\u0342\u0345",
                                        "\u1F84\u1DD1",
                                        "\u1F0C\u0399\u1DD1",
                                        "Straße",
                                        "STRASSE",
                                        "",
                                        "\xFF"};
    TListeCle<int> liste;
    // The model: the same keys in the same order as the list, duplicates included.
    std::vector<std::string> cles;
    int objet = 0;
    for (std::size_t i = 0; i < taille; ++i) {
        const std::uint8_t octet = donnees[i];
        const char* cle = kCles[octet & 15];
        // The top two bits choose the operation; the lower bits are its argument.
        switch (octet >> 6) {
        case 0:
            cles.emplace_back(cle);
            liste.Ajouter(cle, &objet);
            break;
        case 1: {
            // Runs from -1 to one past the last entry, so both out-of-range sides are tried: with
            // 3 keys, byte 0x47 gives 7 % 5 - 1 = 1. Six bits stop at index 62, however long the
            // list.
            const int index = static_cast<int>((octet & 63) % (cles.size() + 2)) - 1;
            liste.Supprimer(index);
            if (index >= 0 && index < static_cast<int>(cles.size())) {
                cles.erase(cles.begin() + index);
            }
            break;
        }
        case 2: {
            const std::u16string forme = CleComparaison(cle);
            int attendu = -1;
            // The first match wins, so a duplicate key must be found at its lowest position, and a
            // missing one at -1. Keys are computed again at each lookup, so the scan follows a
            // locale changed after the entries were added.
            for (std::size_t k = 0; k < cles.size() && attendu < 0; ++k) {
                if (CleComparaison(cles[k]) == forme) {
                    attendu = static_cast<int>(k);
                }
            }
            if (liste.IndexDe(cle) != attendu) {
                Desaccord(cle, LocaleUtilisateur(), LocaleUtilisateur().c_str(),
                          "the index and the scan find different entries");
            }
            break;
        }
        default:
            DefinirLocaleUtilisateur(kLocales[octet % std::size(kLocales)]);
        }
        // Checked after every operation, so a removal out of range must leave the count alone.
        if (liste.Count() != static_cast<int>(cles.size())) {
            Desaccord("", "", LocaleUtilisateur().c_str(), "the list lost count");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille == 0) {
        return 0;
    }
    // Byte 0x17 gives 7 % 6 = 1, tr_TR, and high bits 1, the raw pair.
    const char* locale = kLocales[(donnees[0] & 15) % std::size(kLocales)];
    switch ((donnees[0] >> 4) % 3) {
    case 0:
        PairesGenerees(donnees + 1, taille - 1, locale);
        break;
    case 1:
        PaireBrute(donnees + 1, taille - 1, locale);
        break;
    default:
        // Set for each list input, since an earlier one in the same process may have left another
        // locale.
        DefinirLocaleUtilisateur(locale);
        Liste(donnees + 1, taille - 1);
    }
    return 0;
}
