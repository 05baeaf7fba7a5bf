// A flat button that raises OnClick.
#pragma once

#include <QToolButton>

#include "Evenements.h"

// A flat button that never takes the keyboard focus.
class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* evenement) override;
};
