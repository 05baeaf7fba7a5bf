// A list view as assistive technology reads it: a list whose children are
// its rows, and nothing of a table.
#include "AccessibleListe.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QPointer>

#include <utility>

namespace {

// One row of a list view: its place in the list, read afresh at each call,
// so that the object stays true across refills for as long as the row is.
class AccessibleLigne : public QAccessibleInterface {
public:
    // The view is held through a QPointer, which turns null when the view is destroyed, so a row
    // object that outlives it reports itself invalid instead of reading freed memory.
    AccessibleLigne(QListView& vue, int ligne) : FVue(&vue), FLigne(ligne) {}

    // Validity follows the model: an object for row 5 turns invalid once the list is refilled with
    // three rows.
    bool isValid() const override { return Index().isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        QAccessibleInterface* liste = parent();
        return liste != nullptr ? liste->window() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return FVue != nullptr ? QAccessible::queryAccessibleInterface(FVue.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text genre) const override {
        if (genre != QAccessible::Name) {
            return {};
        }
        const QModelIndex index = Index();
        // What is handed out is also remembered, as the reference NomChange compares with. An
        // invalid row stores a null string, which counts there as never read.
        FNomDit = index.isValid() ? index.data(Qt::AccessibleTextRole).toString() : QString();
        return FNomDit;
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        const QModelIndex index = Index();
        if (!index.isValid()) {
            return {};
        }
        QRect zone = FVue->visualRect(index);
        if (zone.isNull()) {
            return {};
        }
        // visualRect is relative to the viewport, whereas assistive technology expects screen
        // coordinates.
        zone.translate(FVue->viewport()->mapToGlobal(QPoint(0, 0)));
        return zone;
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    // As Qt gives an item view's row: selectable, current when it has the
    // view's focus frame, and out of sight when scrolled out of the view.
    QAccessible::State state() const override {
        QAccessible::State etat;
        const QModelIndex index = Index();
        if (!index.isValid()) {
            etat.invalid = true;
            return etat;
        }
        etat.selectable = (index.flags() & Qt::ItemIsSelectable) != 0;
        etat.focusable = etat.selectable;
        etat.selected = FVue->selectionModel()->isSelected(index);
        etat.focused = FVue->currentIndex() == index;
        // A hidden view makes the row invisible; offscreen is kept for a visible view scrolled
        // away from it.
        if (!FVue->isVisible()) {
            etat.invisible = true;
        } else if (!FVue->viewport()->rect().intersects(FVue->visualRect(index))) {
            etat.offscreen = true;
        }
        return etat;
    }

    int Ligne() const { return FLigne; }
    // Whether its label changed since assistive technology last read it.
    bool NomChange() const {
        // The copy must come first, because text() overwrites FNomDit. With "A" read earlier and
        // "B" now in the model, this returns true and leaves "B" stored, so a second call returns
        // false.
        const QString avant = FNomDit;
        return !avant.isNull() && text(QAccessible::Name) != avant;
    }

private:
    // Each access to the row's data goes through here, so no QModelIndex is kept that a model
    // reset would leave stale.
    QModelIndex Index() const {
        if (FVue == nullptr || FVue->model() == nullptr) {
            return {};
        }
        return FVue->model()->index(FLigne, 0, FVue->rootIndex());
    }

    QPointer<QListView> FVue;
    int FLigne;
    mutable QString FNomDit;
};

} // namespace

AccessibleListe::AccessibleListe(QListView& vue) : QAccessibleWidget(&vue, QAccessible::List) {}

// The row objects belong to Qt's accessibility registry, and this list holds just their ids;
// deleting by id frees the object and its registration together.
AccessibleListe::~AccessibleListe() {
    for (const QAccessible::Id id : std::as_const(FLignes)) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

int AccessibleListe::childCount() const {
    const QAbstractItemModel* modele = Vue()->model();
    return modele != nullptr ? modele->rowCount(Vue()->rootIndex()) : 0;
}

QAccessibleInterface* AccessibleListe::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    if (const auto trouve = FLignes.constFind(index); trouve != FLignes.constEnd()) {
        return QAccessible::accessibleInterface(*trouve);
    }
    // Made on the first request, then registered and kept by row number, so later requests for the
    // same row get the same object.
    auto* ligne = new AccessibleLigne(*Vue(), index);
    FLignes.insert(index, QAccessible::registerAccessibleInterface(ligne));
    return ligne;
}

int AccessibleListe::indexOfChild(const QAccessibleInterface* enfant) const {
    // The objects that name this list as their parent are its rows.
    if (enfant == nullptr || enfant->parent() != this || !enfant->isValid()) {
        return -1;
    }
    return static_cast<const AccessibleLigne*>(enfant)->Ligne();
}

QAccessibleInterface* AccessibleListe::childAt(int x, int y) const {
    // The reverse of the mapping in a row's rect(). A point below the last row gives an invalid
    // index, hence no child.
    const QPoint point = Vue()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = Vue()->indexAt(point);
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* AccessibleListe::focusChild() const {
    const QModelIndex courante = Vue()->currentIndex();
    return Vue()->hasFocus() && courante.isValid() ? child(courante.row()) : nullptr;
}

QString AccessibleListe::text(QAccessible::Text genre) const {
    // The name is the list's own; no help text repeats it.
    return genre == QAccessible::Name || genre == QAccessible::Description
               ? QAccessibleWidget::text(genre)
               : QString();
}

// Walks the row objects already made, not the whole list. With objects for rows 0, 2 and 4 and a
// refill of three rows, row 4 is deleted while 0 and 2 have their labels compared.
void AccessibleListe::LignesRemplacees() {
    const int lignes = childCount();
    for (auto it = FLignes.begin(); it != FLignes.end();) {
        if (it.key() >= lignes) {
            QAccessible::deleteAccessibleInterface(it.value());
            // erase already returns the next entry, so the increment at the loop's end must be
            // skipped.
            it = FLignes.erase(it);
            continue;
        }
        const auto* ligne =
            static_cast<const AccessibleLigne*>(QAccessible::accessibleInterface(it.value()));
        // A row whose name was never read sends nothing. The check also records the new label, so
        // the next refill is compared with that one.
        if (ligne != nullptr && ligne->NomChange()) {
            QAccessibleEvent nom(const_cast<AccessibleLigne*>(ligne), QAccessible::NameChanged);
            QAccessible::updateAccessibility(&nom);
        }
        ++it;
    }
}

void AnnoncerLignesRemplacees(QListView& vue) {
    // Leaving early also avoids creating an accessible object for the view when nothing would read
    // it.
    if (!QAccessible::isActive()) {
        return;
    }
    if (auto* liste = dynamic_cast<AccessibleListe*>(QAccessible::queryAccessibleInterface(&vue))) {
        liste->LignesRemplacees();
    }
}
