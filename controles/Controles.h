// The window controls the program is written against, each a thin layer over
// the Qt widget that already does the work.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStatusBar>
#include <QStringList>
#include <QToolButton>
#include <QTransform>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Accessibilite.h"
#include "Evenements.h"
#include "Form.h"
#include "IListeAffichage.h"

class QButtonGroup;
class QPainter;
class QVBoxLayout;
class TLignesListe;

// An etched frame with its caption set into the top edge. Drawn here rather
// than by the style, whose scaled frame picture costs the first paint a
// thread pool.
class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent = nullptr) : QGroupBox(parent) {}

protected:
    void paintEvent(QPaintEvent* evenement) override;
};

// Paints a group box's etched frame and caption.
void PeindreCadreGroupe(QGroupBox& boite);

// Draws lines on whole device pixels, at any scale: a line one logical pixel
// thick is as many device pixels as the scale rounds to, never a blur across
// two, wherever the widget sits on the screen.
class TTraceurPixels {
public:
    explicit TTraceurPixels(QPainter& peintre);

    // The device pixels a logical rectangle covers, its edges rounded.
    QRect SurLesPixels(const QRectF& rectangle) const;
    // A line's thickness in device pixels.
    int Epaisseur() const { return FEpaisseur; }

    void Remplir(const QRect& pixels, const QColor& couleur);
    // A rectangle's outline one line thick, inside pixels.
    void Cadre(const QRect& pixels, const QColor& hautGauche, const QColor& basDroite);

private:
    QPainter& FPeintre;
    QTransform FVersAppareil;
    QTransform FDepuisAppareil;
    int FEpaisseur;
};

// A caption that sizes its width to its text, so that a font wider than the
// designed one does not cut it.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr) : QLabel(parent) {}

protected:
    bool event(QEvent* evenement) override;
};

// A one-line edit box bounded in what it holds and in what its undo history
// keeps, so that no typing, paste or undo can exhaust memory or hold the
// window. A text that would pass the bound is refused whole, never cut: the
// box keeps what it had, beeps and says why in a tip under itself.
class TEdit : public QLineEdit {
    Q_OBJECT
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
    // before; one beyond the bound is refused like a paste.
    void SetText(const std::string& texte);

    // The explanation shown when a text of `longueur` units is refused.
    static QString MessageRefus(qsizetype longueur);

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
    void inputMethodEvent(QInputMethodEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void dropEvent(QDropEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;

private:
    // The length after `inseres` units replace the selection and `remplaces`
    // more.
    qsizetype LongueurApres(qsizetype inseres, qsizetype remplaces = 0) const;
    // Refuses a text of `longueur` units: a beep and the tip, nothing changed.
    void Refuser(qsizetype longueur);
    // Runs one editing action that inserts at most `inseres` units: the undo
    // history is first emptied if the action could take it past its budget,
    // then what the action changed is counted against it.
    void Modifier(qsizetype inseres, const std::function<void()>& action);
    void OublierHistorique();
    // The menu's paste, checked like the keys'.
    void Coller();

    qsizetype FHistorique = 0;
};

// A flat button that never takes the keyboard focus.
class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    TNotifyEvent OnClick;
};

// A frame with a lowered inner bevel inside a one-pixel spaced border.
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

    void SetVisible(bool visible) { setVisible(visible); }

protected:
    void paintEvent(QPaintEvent* evenement) override;
};

// One line of text across the bar, with a size grip at its right end. The
// text is the bar's message, which is also what a screen reader reads.
// It stays along the bottom edge of its parent at full width.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    std::string SimpleText() const { return currentMessage().toStdString(); }
    // Shows the message and has a screen reader speak it once, wherever the
    // focus is, also when it repeats the message already shown.
    void SetSimpleText(const std::string& texte);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void AlignerEnBas();

    TAnnonceurStatut FAnnonce;
};

// An unsorted list of text rows with at most one selected row. The user moves
// the selection with the mouse or the keyboard but cannot clear it; only a
// refill does. OnClick follows the user's choices, never the program's.
// With the keyboard focus it shows the style's focus rectangle around itself
// and its selection in the active colours; without, the selection in the
// inactive colours. A row too
// long for the list is shortened in its middle, keeping whole what follows
// the last FinGardee separator, and shows whole as a tooltip.
class TListBox : public QListView, public IListeAffichage {
    Q_OBJECT
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_PROPERTY(QString FinGardee READ FinGardee WRITE SetFinGardee)
public:
    explicit TListBox(QWidget* parent = nullptr);

    // The selected row, or -1.
    int ItemIndex() const;
    int Count() const;
    std::string Item(int index) const;

    // Clears, adds every row, repaints once; no row selected, no OnClick.
    void RemplacerLignes(const std::vector<std::string_view>& lignes) override;
    void Clear() { RemplacerLignes({}); }

    int ItemHeight() const { return FHauteurLigne; }
    void SetItemHeight(int hauteur);

    // The separator whose last occurrence starts the end of a row that is
    // never shortened (a doubled one counts as a separator and a sign); empty:
    // a long row is shortened in its middle alone.
    QString FinGardee() const { return FFinGardee; }
    void SetFinGardee(const QString& separateur);

    // What the row shows at the list's present width and font.
    QString TexteAffiche(int index) const;

    TNotifyEvent OnClick;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* evenement) const override;
    void mousePressEvent(QMouseEvent* evenement) override;
    void focusInEvent(QFocusEvent* evenement) override;
    void focusOutEvent(QFocusEvent* evenement) override;
    bool event(QEvent* evenement) override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;

private:
    TLignesListe* FLignes;
    int FHauteurLigne = 13;
    bool FRemplissage = false;
    QString FFinGardee;
};

// The text of a row as it fits in largeur: whole if it fits, otherwise
// shortened in its middle with an ellipsis, what follows the last separator
// (with a sign doubling it) kept whole wherever it fits.
QString AbregerLigne(const QString& texte, const QFontMetricsF& mesures, qreal largeur,
                     const QString& separateur);

// A group of radio buttons in one column. ItemIndex is clamped to -1 .. last;
// OnClick is raised only when the selected item changes to another item.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);

    QStringList Items() const { return FItems; }
    void SetItems(const QStringList& items);

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    void CocherBouton(int index);
    void BoutonCoche(int index);

    QStringList FItems;
    QButtonGroup* FBoutons;
    QVBoxLayout* FColonne;
    int FItemIndex = -1;
};
