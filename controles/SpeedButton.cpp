// A flat button that raises OnClick.
#include "SpeedButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(this, &QToolButton::clicked, this, [this] { DeclencherEvenement(OnClick, this); });
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    QStylePainter peintre(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const QString legende = option.text;
    option.text.clear();
    peintre.drawComplexControl(QStyle::CC_ToolButton, option);
    // The caption centred on the whole button, which the window sizes for
    // it: a style whose label keeps a wider margin (Windows 11's) would
    // shorten it in the middle.
    QRect zone = rect();
    if (option.state & (QStyle::State_Sunken | QStyle::State_On)) {
        zone.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    peintre.drawItemText(zone, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                         legende, QPalette::ButtonText);
}
