// What an edit box takes in, written the plainest way: one unit after the
// other, held against the quick scan of the boxes' own code.
#pragma once

#include <QString>
#include <QStringView>

namespace reference {

// Each run of tabs and line breaks one space (the removed units inside it
// included), the other control characters and lone halves of a pair gone.
inline QString TexteAdmisUniteParUnite(QStringView texte) {
    QString admis;
    bool espace = false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t c = texte[i].unicode();
        const bool saut =
            c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == 0x85;
        if (QChar::isHighSurrogate(c) && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) {
            admis += texte[i];
            admis += texte[++i];
            espace = false;
        } else if (saut) {
            if (!espace) {
                admis += QLatin1Char(' ');
            }
            espace = true;
        } else if (c >= 0x20 && (c < 0x7F || c > 0x9F) && !QChar::isSurrogate(c)) {
            admis += texte[i];
            espace = false;
        }
    }
    return admis;
}

} // namespace reference
