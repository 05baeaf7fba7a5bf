// A column of radio buttons in an etched frame, one of them chosen.
#pragma once

#include <QGroupBox>
#include <QStringList>

#include "Evenements.h"
#include "LigneDeTexte.h"

class QButtonGroup;
class QVBoxLayout;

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
    TLigneDeTexte FTitre;
};
