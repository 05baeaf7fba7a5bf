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
