// The text an edit box takes in: what a paste, a drop or the program offers
// once its control characters and halves of a character are gone.
#include "TexteAdmis.h"

#include <algorithm>
#include <climits>
#include <cstdint>

// On x86-64 the quick test is also built for the wider vector units, chosen
// once at load by what the processor has; it is the same C++ either way.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define GE_AUSSI_EN_VECTEURS_LARGES                                                                \
    __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define GE_AUSSI_EN_VECTEURS_LARGES
#endif

namespace {

// Units the quick test looks at together; a group that may hold something
// to clean is then gone through unit by unit.
constexpr qsizetype kGroupe = 2048;

bool SautOuTabulation(char16_t c) {
    return c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == 0x85;
}

bool Controle(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool Demi(char16_t c) {
    return c >= 0xD800 && c < 0xE000;
}

// Whether the units are all printable ASCII, the most common text: the
// cheapest test, one maximum with no branch, so that the compiler compares
// a register of units at once; c - 0x20 is below 0x5F exactly for them,
// shifted by 0x8000 to compare signed.
bool ToutAscii(const char16_t* unites, qsizetype n) {
    std::int16_t plusGrande = INT16_MIN;
#pragma GCC unroll 8
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned c = unites[i];
        plusGrande = std::max(plusGrande,
                              static_cast<std::int16_t>(static_cast<std::uint16_t>(c + 0x7FE0u)));
    }
    return plusGrande < INT16_MIN + 0x5F;
}

// Whether no unit is a control character or a surrogate, even paired; the
// test also takes U+FFFF for one, whose group is then gone through unit by
// unit and kept. Two minima with no branch: (c + 1) & 0xFF7F is below 0x21
// exactly for C0, DEL, C1 and U+FFFF, and c - 0xD800 below 0x800 exactly
// for surrogates, both shifted by 0x8000 to compare signed.
bool RienANettoyer(const char16_t* unites, qsizetype n) {
    std::int16_t controle = INT16_MAX;
    std::int16_t demi = INT16_MAX;
#pragma GCC unroll 8
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned c = unites[i];
        controle = std::min(controle, static_cast<std::int16_t>(
                                          static_cast<std::uint16_t>((c + 0x8001u) & 0xFF7Fu)));
        demi = std::min(demi, static_cast<std::int16_t>(static_cast<std::uint16_t>(c + 0xA800u)));
    }
    return controle >= INT16_MIN + 0x21 && demi >= INT16_MIN + 0x800;
}

// How many units from the start need no cleaning, in whole groups (or all
// of them). Groups of printable ASCII take the cheaper test until one does
// not; the rest of the text takes the full one.
GE_AUSSI_EN_VECTEURS_LARGES qsizetype UnitesSansRienANettoyer(const char16_t* unites, qsizetype n) {
    bool ascii = true;
    for (qsizetype debut = 0; debut < n; debut += kGroupe) {
        // A whole group has a size the compiler knows, and no loop epilogue.
        const char16_t* groupe = unites + debut;
        const qsizetype taille = std::min(kGroupe, n - debut);
        const bool entier = taille == kGroupe;
        if (ascii && (entier ? ToutAscii(groupe, kGroupe) : ToutAscii(groupe, taille))) {
            continue;
        }
        ascii = false;
        if (!(entier ? RienANettoyer(groupe, kGroupe) : RienANettoyer(groupe, taille))) {
            return debut;
        }
    }
    return n;
}

// Goes through the text and returns the admitted length; appends the
// admitted text to `admis` unless it is null. Whole groups with nothing to
// clean are taken at once.
qsizetype Admettre(QStringView texte, QString* admis) {
    if (texte.isEmpty()) {
        return 0;
    }
    const char16_t* unites = texte.utf16();
    const qsizetype n = texte.size();
    const auto garder = [&](qsizetype debut, qsizetype fin) {
        if (admis != nullptr && fin > debut) {
            admis->append(reinterpret_cast<const QChar*>(unites + debut), fin - debut);
        }
    };
    qsizetype longueur = 0;
    qsizetype i = 0;
    bool espace = false;
    while (i < n) {
        const qsizetype propres = UnitesSansRienANettoyer(unites + i, n - i);
        if (propres > 0) {
            garder(i, i + propres);
            longueur += propres;
            i += propres;
            espace = false;
        }
        // Then one group, unit by unit, the kept units between two cleaned
        // ones taken as one run. A pair may end one unit past the group.
        const qsizetype fin = std::min(n, i + kGroupe);
        qsizetype debutGarde = i;
        while (i < fin) {
            const char16_t c = unites[i];
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && unites[i + 1] >= 0xDC00 &&
                unites[i + 1] < 0xE000) {
                i += 2;
                espace = false;
            } else if (!Controle(c) && !Demi(c)) {
                ++i;
                espace = false;
            } else {
                garder(debutGarde, i);
                longueur += i - debutGarde;
                if (SautOuTabulation(c)) {
                    if (!espace) {
                        if (admis != nullptr) {
                            admis->append(QLatin1Char(' '));
                        }
                        ++longueur;
                    }
                    espace = true;
                }
                debutGarde = ++i;
            }
        }
        garder(debutGarde, i);
        longueur += i - debutGarde;
    }
    return longueur;
}

} // namespace

QString TexteAdmis(const QString& texte) {
    const char16_t* unites = reinterpret_cast<const char16_t*>(texte.utf16());
    if (UnitesSansRienANettoyer(unites, texte.size()) == texte.size()) {
        return texte;
    }
    QString admis;
    Admettre(texte, &admis);
    return admis;
}

qsizetype LongueurAdmise(QStringView texte) {
    return Admettre(texte, nullptr);
}

namespace {

// Whether the unit at `i` goes without a trace: a control character other
// than a break or a tab, or a lone half of a pair.
bool Disparait(QStringView t, qsizetype i) {
    const char16_t c = t[i].unicode();
    if (Controle(c)) {
        return !SautOuTabulation(c);
    }
    if (c >= 0xD800 && c < 0xDC00) {
        return i + 1 >= t.size() || !t[i + 1].isLowSurrogate();
    }
    if (c >= 0xDC00 && c < 0xE000) {
        return i == 0 || !t[i - 1].isHighSurrogate();
    }
    return false;
}

} // namespace

void TTexteAdmisEnMorceaux::Ajouter(QStringView morceau) {
    QString joint;
    QStringView vue = morceau;
    if (FDemi != 0) {
        joint.reserve(morceau.size() + 1);
        joint.append(QChar(FDemi));
        joint.append(morceau);
        vue = joint;
        FDemi = 0;
    }
    if (!vue.isEmpty() && vue.back().isHighSurrogate()) {
        FDemi = vue.back().unicode();
        vue.chop(1);
    }
    // A space already ends what was kept: the breaks and what goes at the
    // start of this piece belong to it.
    qsizetype debut = 0;
    if (FEspace) {
        while (debut < vue.size() &&
               (Disparait(vue, debut) || SautOuTabulation(vue[debut].unicode()))) {
            ++debut;
        }
        vue = vue.sliced(debut);
    }
    // How this piece ends: a space pending, something kept, or nothing
    // (then the state of the pieces before holds).
    for (qsizetype i = vue.size() - 1; i >= 0; --i) {
        if (!Disparait(vue, i)) {
            FEspace = SautOuTabulation(vue[i].unicode());
            break;
        }
    }
    if (!Entier()) {
        FLongueur += Admettre(vue, nullptr);
        return;
    }
    FLongueur += Admettre(vue, &FTexte);
    if (!Entier()) {
        FTexte = QString();
    }
}
