// A column of radio buttons in an etched frame, one of them chosen.
#include "RadioGroup.h"

#include <QButtonGroup>
#include <QPaintEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "Cadres.h"

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent), FBoutons(new QButtonGroup(this)), FColonne(new QVBoxLayout(this)) {
    FBoutons->setExclusive(true);
    // The items share the group's height evenly, as tall as the style wants
    // them: the layout's own margins would leave them too little.
    FColonne->setContentsMargins(8, 0, 8, 2);
    FColonne->setSpacing(0);
    connect(FBoutons, &QButtonGroup::idToggled, this, [this](int index, bool coche) {
        if (coche) {
            BoutonCoche(index);
        }
    });
}

void TRadioGroup::SetItemIndex(int index) {
    index = std::max(index, -1);
    index = std::min(index, static_cast<int>(FItems.size()) - 1);
    if (index == FItemIndex) {
        return;
    }
    FItemIndex = index;
    CocherBouton(index);
    if (index >= 0) {
        DeclencherEvenement(OnClick, this);
    }
}

void TRadioGroup::SetItems(const QStringList& items) {
    const QList<QAbstractButton*> boutons = FBoutons->buttons();
    if (boutons.size() == items.size()) {
        // Same items renamed (a new language): the selection stays.
        for (int i = 0; i < items.size(); ++i) {
            FBoutons->button(i)->setText(items[i]);
        }
        FItems = items;
        return;
    }
    for (QAbstractButton* bouton : boutons) {
        FBoutons->removeButton(bouton);
        delete bouton;
    }
    FItems = items;
    FItemIndex = -1;
    for (int i = 0; i < FItems.size(); ++i) {
        auto* bouton = new QRadioButton(FItems[i], this);
        FBoutons->addButton(bouton, i);
        FColonne->addWidget(bouton);
    }
}

void TRadioGroup::paintEvent(QPaintEvent* evenement) {
    PeindreCadreGroupe(*this, FTitre, evenement->region());
}

void TRadioGroup::CocherBouton(int index) {
    if (QAbstractButton* bouton = FBoutons->button(index)) {
        bouton->setChecked(true);
        return;
    }
    if (QAbstractButton* coche = FBoutons->checkedButton()) {
        // An exclusive group keeps one button checked: let go of it briefly.
        FBoutons->setExclusive(false);
        coche->setChecked(false);
        FBoutons->setExclusive(true);
    }
}

void TRadioGroup::BoutonCoche(int index) {
    // A programmatic change has already updated the index and raises its own.
    if (index == FItemIndex) {
        return;
    }
    FItemIndex = index;
    DeclencherEvenement(OnClick, this);
}
