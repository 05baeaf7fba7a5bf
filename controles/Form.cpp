// The window base: designed font, centring, smallest size.
#include "Form.h"

#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>

QFont PoliceDessinee() {
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setStyleHint(QFont::SansSerif);
    police.setPointSize(8);
    return police;
}

TForm::TForm(QWidget* parent) : QWidget(parent) {
    setFont(PoliceDessinee());
}

void TForm::showEvent(QShowEvent* evenement) {
    // A spontaneous show (restoring from the task bar) is not a new showing.
    if (!evenement->spontaneous()) {
        if (!FDejaMontree && isWindow()) {
            FDejaMontree = true;
            if (QScreen* ecran = screen()) {
                move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frameSize(),
                                         ecran->availableGeometry())
                         .topLeft());
            }
        }
        DeclencherEvenement(OnShow, this);
    }
    QWidget::showEvent(evenement);
}

void TForm::FixerTailleMinimale() {
    QRect controles;
    int barresEnBas = 0;
    for (QWidget* enfant : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (enfant->isWindow()) {
            continue;
        }
        if (qobject_cast<QStatusBar*>(enfant) != nullptr) {
            barresEnBas += enfant->height();
        } else {
            controles |= enfant->geometry();
        }
    }
    if (controles.isEmpty()) {
        return;
    }
    // The margins the layout leaves at the top and left, again at the right
    // and above the status bar.
    setMinimumSize(controles.right() + 1 + controles.left(),
                   controles.bottom() + 1 + controles.top() + barresEnBas);
}
