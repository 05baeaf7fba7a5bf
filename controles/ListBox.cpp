// A list of text rows with one selected row that the user moves but never
// clears, its rows refilled at once.
#include "ListBox.h"

#include <QMouseEvent>

#include "AccessibleListe.h"
#include "Cadres.h"
#include "DelegueLigne.h"
#include "EvenementsAccessibles.h"
#include "LignesListe.h"

TListBox::TListBox(QWidget* parent)
    : QListView(parent), FLignes(new TLignesListe(this)), FDelegue(new TDelegueLigne(this)) {
    setModel(FLignes);
    setItemDelegate(FDelegue);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!FRemplissage && ItemIndex() >= 0) {
            DeclencherEvenement(OnClick, this);
        }
    });
}

int TListBox::ItemIndex() const {
    const QModelIndexList lignes = selectionModel()->selectedIndexes();
    return lignes.isEmpty() ? -1 : lignes.first().row();
}

int TListBox::Count() const {
    return FLignes->rowCount();
}

std::string TListBox::Item(int index) const {
    if (index < 0 || index >= Count()) {
        return {};
    }
    return std::string(FLignes->Vue(index));
}

void TListBox::RemplacerLignes(const std::vector<std::string_view>& lignes) {
    FRemplissage = true;
    // The reset clears the selection and the current row, and the view lays
    // out and repaints once afterwards.
    FLignes->Remplacer(lignes);
    FRemplissage = false;
    AnnoncerLignesRemplacees(*this);
    scrollToTop();
}

void TListBox::MontrerDerniereLigne() {
    if (Count() > 0) {
        scrollTo(FLignes->index(Count() - 1), QAbstractItemView::PositionAtBottom);
    }
}

void TListBox::SetItemHeight(int hauteur) {
    FHauteurLigne = hauteur;
    FLignes->SetHauteurLigne(hauteur);
}

QString TListBox::FinGardee() const {
    return FDelegue->FinGardee();
}

void TListBox::SetFinGardee(const QString& separateur) {
    FDelegue->SetFinGardee(separateur);
    viewport()->update();
}

QString TListBox::TexteAffiche(int index) const {
    const QModelIndex ligne = FLignes->index(index);
    if (!ligne.isValid()) {
        return {};
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(ligne);
    return FDelegue->TexteAffiche(option, ligne);
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* evenement) const {
    // One selected row that the user moves but never clears: no toggling with
    // Ctrl, nothing for a click below the last row.
    if (!index.isValid() || selectionModel()->isSelected(index)) {
        return QItemSelectionModel::NoUpdate;
    }
    if (evenement != nullptr && evenement->type() == QEvent::MouseButtonRelease) {
        return QItemSelectionModel::NoUpdate;
    }
    // Only the left button chooses a row, also when dragged across the rows.
    if (evenement != nullptr && (evenement->type() == QEvent::MouseButtonPress ||
                                 evenement->type() == QEvent::MouseButtonDblClick ||
                                 evenement->type() == QEvent::MouseMove)) {
        const auto* souris = static_cast<const QMouseEvent*>(evenement);
        if (!(souris->buttons() & Qt::LeftButton)) {
            return QItemSelectionModel::NoUpdate;
        }
    }
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

void TListBox::mousePressEvent(QMouseEvent* evenement) {
    const QModelIndex index = indexAt(evenement->position().toPoint());
    const bool dejaChoisie = index.isValid() && selectionModel()->isSelected(index) &&
                             evenement->button() == Qt::LeftButton;
    QListView::mousePressEvent(evenement);
    // A click on the selected row is a choice too: it raises OnClick again.
    if (dejaChoisie) {
        DeclencherEvenement(OnClick, this);
    }
}

void TListBox::focusInEvent(QFocusEvent* evenement) {
    // The item view would make the first row current on entry, unselected, so
    // that the first arrow key skipped it; here the first key selects row 0.
    QAbstractScrollArea::focusInEvent(evenement);
    viewport()->update();
    // Once Qt has told that the list has the focus, which it does after this
    // event: the current row, which assistive technology then reads.
    QMetaObject::invokeMethod(
        this, [this] { AnnoncerLigneCourante(*this); }, Qt::QueuedConnection);
}

void TListBox::focusOutEvent(QFocusEvent* evenement) {
    QListView::focusOutEvent(evenement);
    viewport()->update();
}

bool TListBox::event(QEvent* evenement) {
    if (evenement->type() == QEvent::Paint && hasFocus()) {
        // The focus frame covers all that the item view paints outside its
        // rows (its frame; no scroll bar corner, the horizontal bar being
        // off): the frame is not drawn first only to be painted over.
        PeindreCadreFocus(*this);
        return true;
    }
    return QListView::event(evenement);
}

void TListBox::initViewItemOption(QStyleOptionViewItem* option) const {
    QListView::initViewItemOption(option);
    // The selection is drawn in the active colours only where the keyboard
    // focus is.
    if (hasFocus()) {
        option->state |= QStyle::State_Active;
        return;
    }
    option->state &= ~QStyle::State_Active;
    QPalette& palette = option->palette;
    if (palette.color(QPalette::Inactive, QPalette::Highlight) ==
        palette.color(QPalette::Active, QPalette::Highlight)) {
        // A palette with one selection colour for both (Qt's own): the
        // inactive one is that colour halfway to the list's background, under
        // the ordinary text colour.
        const QColor actif = palette.color(QPalette::Active, QPalette::Highlight);
        const QColor fond = palette.color(QPalette::Active, QPalette::Base);
        palette.setColor(QPalette::Inactive, QPalette::Highlight,
                         QColor::fromRgbF((actif.redF() + fond.redF()) / 2,
                                          (actif.greenF() + fond.greenF()) / 2,
                                          (actif.blueF() + fond.blueF()) / 2));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         palette.color(QPalette::Active, QPalette::Text));
    }
}
