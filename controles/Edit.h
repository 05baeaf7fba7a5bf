// A one-line edit box bounded in its length and in its undo history.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>

#include <functional>
#include <optional>
#include <string>

#include "TexteAdmis.h"

// A one-line edit box bounded in what it holds and in what its undo history
// keeps, so that no typing, paste or undo can exhaust memory or hold the
// window. A text that would pass the bound is refused whole, never cut: the
// box keeps what it had, beeps and says why in a tip under itself. Every
// way in (typed, pasted, dropped, an input method, the program, assistive
// technology) follows the same rules: the bound, whole characters only, and
// no control character (a tab or line break becomes a space, any other goes).
class TEdit : public QLineEdit {
    Q_OBJECT
    // Set in the window's layout on the boxes that take a figure.
    Q_PROPERTY(bool Chiffre READ Chiffre WRITE SetChiffre)
public:
    // UTF-16 units, as Qt counts a box's length. Every value a box can hold
    // has a far shorter text (a seniority 11 characters, an amount 21, the
    // exact decimal writing of any double rate at most 1 077) and names are a
    // few dozen; at this length the slowest text to lay out (mixed scripts
    // and directions) still takes a few tens of milliseconds per keystroke.
    static constexpr int kLongueurMax = 4096;
    // Characters inserted or removed that the undo history may keep, about
    // 20 bytes each in Qt's line edit: eight full replacements of the text.
    static constexpr qsizetype kHistoriqueMax = 16 * kLongueurMax;

    explicit TEdit(QWidget* parent = nullptr);

    std::string Text() const { return text().toStdString(); }
    // A text from the program, such as a location read back, which a box held
    // before; one beyond the bound is refused like a paste. The box shows its
    // start, the caret before the first character, as a person reads it.
    void SetText(const std::string& texte);

    // A box that takes a figure: the keypad's decimal key types the regional
    // decimal separator there, whatever the keyboard layout gives that key.
    bool Chiffre() const { return FChiffre; }
    void SetChiffre(bool chiffre) { FChiffre = chiffre; }

    // Marks the box as holding a text a command refused: a frame twice the
    // usual thickness and a sign at its right end, in a colour that stands out
    // from the box and the window, and the invalid-entry state for assistive
    // technology. The mark goes when the text changes or when it is cleared;
    // neither the text nor the focus moves.
    void MarquerRefus();
    void EffacerRefus();
    bool Refuse() const { return FRefuse; }
    // The mark's colour under that palette: of a dark and a light red, the one
    // farther in contrast from both the box's background and the window's.
    static QColor CouleurRefus(const QPalette& palette);

    // Replaces the units [debut, fin) with `texte` as a paste would: the same
    // rules, one undoable step; a range that would split a character, or
    // falls outside the text, changes nothing. The way for assistive
    // technology to edit the box. Returns whether the text was taken.
    bool Remplacer(qsizetype debut, qsizetype fin, const QString& texte);

    // The explanation shown when a text of `longueur` units is refused.
    static QString MessageRefus(qsizetype longueur);
    // The same for a paste refused before its owner gave it whole (the wait
    // for it ended): the text would have at least `longueur` units.
    static QString MessageRefusAuMoins(qsizetype longueur);

    // The box's context menu: Qt's actions, paste, cut and delete going
    // through the same checks as their keys, and no wait for the clipboard.
    QMenu* MenuContextuel();

    // Where the character at `position` of the shown text is drawn, in the
    // box's coordinates: for assistive technology, which asks for it.
    QRect RectangleCaractere(int position) const;

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
    void inputMethodEvent(QInputMethodEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void dragEnterEvent(QDragEnterEvent* evenement) override;
    void dragMoveEvent(QDragMoveEvent* evenement) override;
    void dragLeaveEvent(QDragLeaveEvent* evenement) override;
    void dropEvent(QDropEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;

private:
    // The length after `inseres` units replace the selection and `remplaces`
    // more.
    qsizetype LongueurApres(qsizetype inseres, qsizetype remplaces = 0) const;
    // Refuses a text of `longueur` units (at least, when `auMoins`): a beep
    // and the tip, nothing changed.
    void Refuser(qsizetype longueur, bool auMoins = false);
    // Runs one editing action that inserts at most `inseres` units: the undo
    // history is first emptied if the action could take it past its budget,
    // then what the action changed is counted against it.
    void Modifier(qsizetype inseres, const std::function<void()>& action);
    void OublierHistorique();
    // A paste, from the menu, the keys or the middle button: fetched once,
    // and released at once if refused; from another X client, counted as
    // it arrives and never held whole.
    void Coller(QClipboard::Mode mode = QClipboard::Clipboard);
    // A change none of the ways above made (assistive technology sets the
    // whole text through Qt's accessible line edit): held to the same rules
    // afterwards, the text put back if refused.
    void VerifierTexteExterieur(const QString& nouveau);
    // Sets the text without it counting as a change from outside.
    void PoserTexte(const QString& texte);
    // Inserts an admitted text over the selection as one undoable step of
    // its own, as Qt's paste does.
    void InsererEnUneEtape(const QString& texte);
    // Ends the current undo step: Qt ends one when the cursor moves.
    void FermerEtapeHistorique();

    // What a drag over the box brings, judged once as it enters, the text
    // being the same until it leaves.
    struct VerdictGlisser {
        bool pris = false;
        // The box's length with it (at least, when `auMoins`).
        qsizetype longueur = 0;
        bool auMoins = false;
        // The admitted text, when the box read it itself.
        std::optional<QString> admis;
    };
    VerdictGlisser Juger(const QDropEvent& evenement) const;
    // Answers a drag moving over the box: refused, or taken as a copy
    // unless the box moves its own text.
    void RepondreAuGlisser(QDragMoveEvent* evenement);

    // Where the refusal's sign is drawn, in the box's coordinates.
    QRect ZoneSigneRefus() const;
    // Tells assistive technology that the invalid-entry state changed.
    void AnnoncerRefus();

    bool FChiffre = false;
    bool FRefuse = false;
    qsizetype FHistorique = 0;
    // The verdict on the drag over the box, from its entry.
    std::optional<VerdictGlisser> FGlisser;
    QString FTexteAdmis;
    int FModificationsInternes = 0;
};
