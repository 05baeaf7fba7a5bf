// The window base: the designed font, centred when first shown, OnShow raised
// just before it becomes visible, and the smallest size its controls allow.
#pragma once

#include <QFont>
#include <QWidget>

#include "Evenements.h"

// The designed face, 8 points, where it is installed; otherwise fontconfig
// gives the nearest sans-serif.
QFont PoliceDessinee();

// A top-level window: the designed font, centred when first shown, OnShow
// raised just before it becomes visible.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);

    TNotifyEvent OnShow;

protected:
    void showEvent(QShowEvent* evenement) override;

    // Once the controls are laid out, before the window is first shown: it
    // can then not be made smaller than its controls with their margins, a
    // status bar along the bottom below them.
    void FixerTailleMinimale();

private:
    bool FDejaMontree = false;
};
