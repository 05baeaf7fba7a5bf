// The text an edit box takes in: what a paste, a drop or the program offers
// once its control characters and halves of a character are gone.
#pragma once

#include <QString>
#include <QStringView>

// The text as a box takes it in: each run of tabs and line breaks becomes
// one space; other control characters (C0, DEL, C1) and halves of a
// character (lone surrogates) go. A text with no control character and no
// surrogate, the common case, is returned shared, not copied.
QString TexteAdmis(const QString& texte);

// The length of `TexteAdmis(texte)`, found without building it: what a
// text is measured by before the box takes it or refuses it.
qsizetype LongueurAdmise(QStringView texte);

// Cleans a text that arrives in pieces, one after another, exactly as
// `TexteAdmis` cleans the whole (a run of line breaks across two pieces is
// one space, a pair split between them one character), keeping at most
// `garde` admitted units: past that only their number is kept, so that a
// text far too long costs no more memory than its largest piece.
class TTexteAdmisEnMorceaux {
public:
    explicit TTexteAdmisEnMorceaux(qsizetype garde) : FGarde(garde) {}

    void Ajouter(QStringView morceau);

    // The admitted units of the pieces so far.
    qsizetype Longueur() const { return FLongueur; }
    // Whether `Texte` holds them all, none having been let go.
    bool Entier() const { return FLongueur <= FGarde; }
    // The admitted text while it is whole.
    const QString& Texte() const { return FTexte; }

private:
    qsizetype FGarde;
    qsizetype FLongueur = 0;
    QString FTexte;
    // The last piece ended in a space made of line breaks, with nothing
    // kept since.
    bool FEspace = false;
    // The last piece ended with the first half of a pair, held back.
    char16_t FDemi = 0;
};
