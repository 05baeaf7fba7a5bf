// What a box takes of a text: arbitrary UTF-16 units (two bytes each, after
// a first byte that repeats them up to 32 times, so that they cross the
// groups the quick scan looks at together, and a second that chooses how
// much a piecewise cleaning may keep). The quick scan, its count and the
// cleaning in pieces, cut at places drawn from the input, all agree with the
// plain unit-by-unit reference.
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ReferenceTexteAdmis.h"
#include "TexteAdmis.h"

namespace {

[[noreturn]] void Desaccord(const char* quoi, const QString& texte) {
    std::fprintf(stderr, "DISAGREEMENT in %s for a text of %lld units:", quoi,
                 static_cast<long long>(texte.size()));
    for (qsizetype i = 0; i < texte.size() && i < 64; ++i) {
        std::fprintf(stderr, " %04X", static_cast<unsigned>(texte[i].unicode()));
    }
    std::fprintf(stderr, "\n");
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille < 2) {
        return 0;
    }
    const int repetitions = 1 + (donnees[0] & 31);
    QString motif;
    for (std::size_t i = 2; i + 1 < taille; i += 2) {
        motif.append(QChar(static_cast<char16_t>(donnees[i] | donnees[i + 1] << 8)));
    }
    const QString texte = motif.repeated(repetitions);
    const QString attendu = reference::TexteAdmisUniteParUnite(texte);
    if (TexteAdmis(texte) != attendu) {
        Desaccord("TexteAdmis", texte);
    }
    if (LongueurAdmise(texte) != attendu.size()) {
        Desaccord("LongueurAdmise", texte);
    }
    // Kept whole, or just too long to keep, or not kept at all.
    const qsizetype garde = donnees[1] < 86    ? attendu.size()
                            : donnees[1] < 172 ? attendu.size() - 1
                                               : donnees[1] - 172;
    TTexteAdmisEnMorceaux morceaux(garde);
    std::uint32_t etat = static_cast<std::uint32_t>(taille) * 2654435761u ^ donnees[1];
    for (qsizetype i = 0; i < texte.size();) {
        etat ^= etat << 13;
        etat ^= etat >> 17;
        etat ^= etat << 5;
        const qsizetype fin = std::min(texte.size(), i + static_cast<qsizetype>(etat % 97));
        morceaux.Ajouter(QStringView(texte).sliced(i, fin - i));
        i = fin;
    }
    if (morceaux.Longueur() != attendu.size() || morceaux.Entier() != (attendu.size() <= garde) ||
        (morceaux.Entier() && morceaux.Texte() != attendu)) {
        Desaccord("TTexteAdmisEnMorceaux", texte);
    }
    return 0;
}
