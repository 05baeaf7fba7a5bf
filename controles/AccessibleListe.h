// A list view as assistive technology reads it: a list whose children are
// its rows, and nothing of a table.
#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QListView>

// A one-column list view read as a list of rows, each a list item named by
// its whole label. Qt's own reading of an item view makes it a table as well,
// whose cells a screen reader that reviews a table by its cells (Orca 48's
// flat review) never finds among a list's items, and gives the list's name
// again as its help text, which Orca 48 speaks after the name.
class AccessibleListe : public QAccessibleWidget {
public:
    explicit AccessibleListe(QListView& vue);
    ~AccessibleListe() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* enfant) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text genre) const override;

    // After the rows were replaced: the row objects past the new end are
    // deleted, and each kept one whose label changed tells its new name.
    void LignesRemplacees();

private:
    QListView* Vue() const { return static_cast<QListView*>(widget()); }

    // Row number to the accessible object kept for it, made on first use.
    mutable QHash<int, QAccessible::Id> FLignes;
};

// Tells the list's accessible object that its rows were replaced, where
// assistive technology is listening.
void AnnoncerLignesRemplacees(QListView& vue);
