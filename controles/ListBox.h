// A list of text rows with one selected row that the user moves but never
// clears, its rows refilled at once.
#pragma once

#include <QListView>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

#include "Evenements.h"
#include "IListeAffichage.h"

class TDelegueLigne;
class TLignesListe;

// An unsorted list of text rows with at most one selected row. The user moves
// the selection with the mouse or the keyboard but cannot clear it; only a
// refill does. OnClick follows the user's choices, never the program's.
// With the keyboard focus it shows the style's focus rectangle around itself
// and its selection in the active colours; without, the selection in the
// inactive colours. A row too long for the list is shortened in its middle,
// keeping whole what follows the last FinGardee separator, and shows whole as
// a tooltip.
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

    // Clears, adds every row, repaints once; no row selected, no OnClick,
    // the list shown from its top.
    void RemplacerLignes(const std::vector<std::string_view>& lignes) override;
    void Clear() { RemplacerLignes({}); }

    // Scrolls the list so that its last row is in view, at the bottom; the
    // selection and the current row stay as they are, and no OnClick.
    void MontrerDerniereLigne();

    int ItemHeight() const { return FHauteurLigne; }
    void SetItemHeight(int hauteur);

    // The separator whose last occurrence starts the end of a row that is
    // never shortened (a doubled one counts as a separator and a sign); empty:
    // a long row is shortened in its middle alone.
    QString FinGardee() const;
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
    TDelegueLigne* FDelegue;
    int FHauteurLigne = 13;
    bool FRemplissage = false;
};
