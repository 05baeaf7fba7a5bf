// A dark palette as dark desktop themes give one, every role set, for the
// tests and the README's picture of the window under a dark theme.
#pragma once

#include <QPalette>

inline QPalette PaletteSombre() {
    const QColor fenetre(53, 53, 53);
    const QColor texte(230, 230, 230);
    const QColor desactive(127, 127, 127);
    QPalette palette(texte, fenetre, QColor(90, 90, 90), QColor(27, 27, 27), QColor(44, 44, 44),
                     texte, QColor(255, 255, 255), QColor(35, 35, 35), fenetre);
    palette.setColor(QPalette::Midlight, QColor(66, 66, 66));
    palette.setColor(QPalette::Shadow, QColor(20, 20, 20));
    palette.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
    palette.setColor(QPalette::ToolTipBase, QColor(25, 25, 25));
    palette.setColor(QPalette::ToolTipText, texte);
    palette.setColor(QPalette::PlaceholderText, desactive);
    palette.setColor(QPalette::Link, QColor(90, 160, 240));
    palette.setColor(QPalette::Highlight, QColor(38, 110, 190));
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, desactive);
    }
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    return palette;
}
