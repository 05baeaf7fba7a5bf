// The edit box as assistive technology reads and changes it.
#pragma once

#include <QAccessibleWidget>

class TEdit;

// An edit box as assistive technology reads it: Qt's own reading of a line
// edit, except that its text attributes come as one run over the whole text
// (all of it is drawn alike), where Qt's gives an empty run at each offset,
// from which a screen reader reading the box on focus stops one character
// short. Changes made through it follow the box's rules, as a paste. A box
// marked as refused says so in its description, which screen readers speak
// on reaching it.
class AccessibleEdit : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    // The description of a box whose text a command refused, before its own.
    static QString SaisieInvalide() { return QStringLiteral("Saisie invalide"); }

    explicit AccessibleEdit(TEdit* edit);

    void* interface_cast(QAccessible::InterfaceType type) override;

    QString text(QAccessible::Text genre) const override;
    void setText(QAccessible::Text genre, const QString& texte) override;
    QAccessible::State state() const override;

    // One run over the whole text, with the box's font and colours.
    QString attributes(int position, int* debut, int* fin) const override;

    QString text(int debut, int fin) const override;
    int characterCount() const override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;

    // -2 is the cursor, as assistive technology asks for it; an offset inside
    // a character of two units is that character's start.
    QString textBeforeOffset(int position, QAccessible::TextBoundaryType limite, int* debut,
                             int* fin) const override;
    QString textAfterOffset(int position, QAccessible::TextBoundaryType limite, int* debut,
                            int* fin) const override;
    QString textAtOffset(int position, QAccessible::TextBoundaryType limite, int* debut,
                         int* fin) const override;

    int selectionCount() const override;
    void selection(int index, int* debut, int* fin) const override;
    void addSelection(int debut, int fin) override;
    void removeSelection(int index) override;
    void setSelection(int index, int debut, int fin) override;

    QRect characterRect(int position) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int debut, int fin) override;

    // As a paste would: the box's rules, one undoable step.
    void deleteText(int debut, int fin) override;
    void insertText(int position, const QString& texte) override;
    void replaceText(int debut, int fin, const QString& texte) override;

private:
    TEdit* Edit() const;
    int Position(int position) const;
};
