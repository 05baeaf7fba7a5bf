// The edit box's accessible text: reads, selections, places and changes.
#include "AccessibleEdit.h"

#include <QFontInfo>

#include <algorithm>

#include "Edit.h"

namespace {

// An offset from the bus taken within the text, in a type wide enough for
// any difference of two, and an offset inside a character of two units
// taken as that character's start: no half character is read or selected.
qsizetype DansLeTexte(const QString& texte, int offset) {
    const qsizetype position = std::clamp<qsizetype>(offset, 0, texte.size());
    const bool coupe = position > 0 && position < texte.size() &&
                       texte[position].isLowSurrogate() && texte[position - 1].isHighSurrogate();
    return coupe ? position - 1 : position;
}

} // namespace

AccessibleEdit::AccessibleEdit(TEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

void* AccessibleEdit::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleEdit::text(QAccessible::Text genre) const {
    QString texte = genre == QAccessible::Value ? Edit()->displayText() : QString();
    if (texte.isEmpty()) {
        texte = QAccessibleWidget::text(genre);
    }
    if (texte.isEmpty() && genre == QAccessible::Description) {
        texte = Edit()->placeholderText();
    }
    // Screen readers speak a description after the name and the text, where
    // the invalid-entry state of a text box goes unsaid.
    if (genre == QAccessible::Description && Edit()->Refuse()) {
        texte =
            texte.isEmpty() ? SaisieInvalide() : SaisieInvalide() + QStringLiteral(". ") + texte;
    }
    return texte;
}

void AccessibleEdit::setText(QAccessible::Text genre, const QString& texte) {
    if (genre == QAccessible::Value) {
        Edit()->Remplacer(0, Edit()->text().size(), texte);
    } else {
        QAccessibleWidget::setText(genre, texte);
    }
}

QAccessible::State AccessibleEdit::state() const {
    QAccessible::State etat = QAccessibleWidget::state();
    etat.editable = true;
    etat.readOnly = Edit()->isReadOnly();
    etat.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
    etat.selectableText = true;
    return etat;
}

QString AccessibleEdit::attributes(int /*position*/, int* debut, int* fin) const {
    *debut = 0;
    *fin = characterCount();
    const QFontInfo police(Edit()->font());
    const QPalette& palette = Edit()->palette();
    auto couleur = [](const QColor& c) {
        return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
    };
    return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;"
                          "color:%5;background-color:%6;")
        .arg(police.family())
        .arg(police.pointSizeF())
        .arg(police.weight())
        .arg(police.italic() ? QStringLiteral("italic") : QStringLiteral("normal"))
        .arg(couleur(palette.color(QPalette::Text)), couleur(palette.color(QPalette::Base)));
}

QString AccessibleEdit::text(int debut, int fin) const {
    const QString affiche = Edit()->displayText();
    const qsizetype premier = DansLeTexte(affiche, debut);
    const qsizetype apres = DansLeTexte(affiche, fin);
    return premier < apres ? affiche.mid(premier, apres - premier) : QString();
}

int AccessibleEdit::characterCount() const {
    return static_cast<int>(Edit()->displayText().size());
}

int AccessibleEdit::cursorPosition() const {
    return Edit()->cursorPosition();
}

void AccessibleEdit::setCursorPosition(int position) {
    Edit()->setCursorPosition(static_cast<int>(DansLeTexte(Edit()->displayText(), position)));
}

QString AccessibleEdit::textBeforeOffset(int position, QAccessible::TextBoundaryType limite,
                                         int* debut, int* fin) const {
    return QAccessibleTextInterface::textBeforeOffset(Position(position), limite, debut, fin);
}

QString AccessibleEdit::textAfterOffset(int position, QAccessible::TextBoundaryType limite,
                                        int* debut, int* fin) const {
    return QAccessibleTextInterface::textAfterOffset(Position(position), limite, debut, fin);
}

QString AccessibleEdit::textAtOffset(int position, QAccessible::TextBoundaryType limite, int* debut,
                                     int* fin) const {
    const int ici = Position(position);
    // At the end of the text (-1 names it too) there is no word or sentence:
    // Qt 6.4's reading would look for the next boundary there for ever.
    const bool auBout = ici == -1 || ici == characterCount();
    if (auBout &&
        (limite == QAccessible::WordBoundary || limite == QAccessible::SentenceBoundary)) {
        *debut = *fin = -1;
        return {};
    }
    return QAccessibleTextInterface::textAtOffset(ici, limite, debut, fin);
}

int AccessibleEdit::selectionCount() const {
    return Edit()->hasSelectedText() ? 1 : 0;
}

void AccessibleEdit::selection(int index, int* debut, int* fin) const {
    *debut = *fin = 0;
    if (index == 0 && Edit()->hasSelectedText()) {
        *debut = Edit()->selectionStart();
        *fin = *debut + Edit()->selectionLength();
    }
}

void AccessibleEdit::addSelection(int debut, int fin) {
    setSelection(0, debut, fin);
}

void AccessibleEdit::removeSelection(int index) {
    if (index == 0) {
        Edit()->deselect();
    }
}

void AccessibleEdit::setSelection(int index, int debut, int fin) {
    if (index != 0) {
        return;
    }
    // Both ends within the text, whose length fits an int: so does the
    // difference, negative for a selection made backwards.
    const QString affiche = Edit()->displayText();
    const qsizetype premier = DansLeTexte(affiche, debut);
    const qsizetype dernier = DansLeTexte(affiche, fin);
    Edit()->setSelection(static_cast<int>(premier), static_cast<int>(dernier - premier));
}

QRect AccessibleEdit::characterRect(int position) const {
    // Past either end, no character: nothing to clamp it to.
    const QString affiche = Edit()->displayText();
    if (position < 0 || position >= affiche.size()) {
        return {};
    }
    const QRect zone = Edit()->RectangleCaractere(static_cast<int>(DansLeTexte(affiche, position)));
    return zone.isNull() ? QRect() : QRect(Edit()->mapToGlobal(zone.topLeft()), zone.size());
}

int AccessibleEdit::offsetAtPoint(const QPoint& point) const {
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
}

void AccessibleEdit::scrollToSubstring(int debut, int fin) {
    setCursorPosition(fin);
    setCursorPosition(debut);
}

void AccessibleEdit::deleteText(int debut, int fin) {
    Edit()->Remplacer(debut, fin, QString());
}

void AccessibleEdit::insertText(int position, const QString& texte) {
    Edit()->Remplacer(position, position, texte);
}

void AccessibleEdit::replaceText(int debut, int fin, const QString& texte) {
    Edit()->Remplacer(debut, fin, texte);
}

TEdit* AccessibleEdit::Edit() const {
    return static_cast<TEdit*>(widget());
}

int AccessibleEdit::Position(int position) const {
    if (position == -2) {
        return cursorPosition();
    }
    // -1 (the end) and offsets outside the text go to Qt's reading as they
    // are: it reads -1 as the end and answers nothing outside.
    if (position < 0 || position > characterCount()) {
        return position;
    }
    return static_cast<int>(DansLeTexte(Edit()->displayText(), position));
}
