// The program's icon drawn over light and dark panels, with how far its
// outline stands out from each: for the icon's test and the picture of it in
// docs/.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

#include "IconeProgramme.h"

// Panels an icon is seen on: the light and dark windows of the tests'
// palettes, the extremes and a dark dock's grey.
struct FondIcone {
    const char* Nom;
    QColor Couleur;
};
inline const QList<FondIcone>& FondsIcone() {
    static const QList<FondIcone> fonds = {
        {"blanc", QColor(255, 255, 255)},      {"clair", QColor(239, 239, 239)},
        {"gris clair", QColor(212, 208, 200)}, {"sombre", QColor(53, 53, 53)},
        {"dock", QColor(30, 30, 30)},          {"noir", QColor(0, 0, 0)},
    };
    return fonds;
}

// The sizes a desktop shows the icon at, in device pixels.
inline const QList<int>& TaillesIcone() {
    static const QList<int> tailles = {16, 24, 32, 48, 64, 128, 256};
    return tailles;
}

// WCAG's relative luminance and contrast ratio.
inline double LuminanceRelative(QRgb couleur) {
    auto canal = [](int valeur) {
        const double c = valeur / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(qRed(couleur)) + 0.7152 * canal(qGreen(couleur)) +
           0.0722 * canal(qBlue(couleur));
}

inline double RapportContraste(QRgb a, QRgb b) {
    const double la = LuminanceRelative(a);
    const double lb = LuminanceRelative(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The icon at `cote` device pixels, transparent around it.
inline QImage DessinIcone(int cote) {
    return IconeProgramme()
        .pixmap(QSize(cote, cote), 1.0)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

inline QImage SurFond(const QImage& icone, const QColor& fond) {
    QImage image(icone.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(fond);
    QPainter peintre(&image);
    peintre.drawImage(0, 0, icone);
    return image;
}

// How the icon's shape stands out from a panel: along the edge of its shape
// (its pixels at least half opaque), the worst over every edge pixel of the
// best contrast with the panel within the outline's width inward (two pixels
// on the small drawings, a sixteenth of the size on the scalable one).
inline double ContrasteContour(const QImage& icone, const QColor& fond) {
    const QImage image = SurFond(icone, fond);
    const int cote = icone.width();
    const int bande = std::max(2, static_cast<int>(std::lround(cote / 16.0)));
    auto dedans = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < cote && y < icone.height() &&
               qAlpha(icone.pixel(x, y)) >= 128;
    };
    double pire = 1e9;
    for (int y = 0; y < icone.height(); ++y) {
        for (int x = 0; x < cote; ++x) {
            if (!dedans(x, y) ||
                (dedans(x - 1, y) && dedans(x + 1, y) && dedans(x, y - 1) && dedans(x, y + 1))) {
                continue;
            }
            double meilleur = 1;
            for (int dy = 1 - bande; dy < bande; ++dy) {
                for (int dx = 1 - bande; dx < bande; ++dx) {
                    if (dedans(x + dx, y + dy)) {
                        meilleur = std::max(
                            meilleur, RapportContraste(image.pixel(x + dx, y + dy), fond.rgb()));
                    }
                }
            }
            pire = std::min(pire, meilleur);
        }
    }
    return pire;
}

// One row a panel, one column a size, each size with its outline's contrast
// below it; the small sizes again four times larger, pixel for pixel.
inline QImage PlancheIcone() {
    const int marge = 12;
    const int agrandi = 4;
    const QList<int> tailles = {16, 24, 32, 48, 64};
    const int hauteurLigne = std::max(64, 24 * agrandi) + 2 * marge + 16;
    int largeur = marge;
    for (int cote : tailles) {
        largeur += std::max(cote, 40) + marge;
    }
    largeur += (16 + 24) * agrandi + 3 * marge;
    QImage planche(largeur, hauteurLigne * static_cast<int>(FondsIcone().size()),
                   QImage::Format_ARGB32_Premultiplied);
    QPainter peintre(&planche);
    QFont police = peintre.font();
    police.setPixelSize(11);
    peintre.setFont(police);
    int y = 0;
    for (const FondIcone& fond : FondsIcone()) {
        peintre.fillRect(0, y, largeur, hauteurLigne, fond.Couleur);
        peintre.setPen(LuminanceRelative(fond.Couleur.rgb()) > 0.2 ? Qt::black : Qt::white);
        int x = marge;
        for (int cote : tailles) {
            const QImage icone = DessinIcone(cote);
            peintre.drawImage(x, y + marge, icone);
            peintre.drawText(
                QRect(x - 4, y + hauteurLigne - marge - 14, std::max(cote, 40) + 8, 14),
                Qt::AlignLeft,
                QString::number(ContrasteContour(icone, fond.Couleur), 'f', 1) +
                    QStringLiteral(":1"));
            x += std::max(cote, 40) + marge;
        }
        x += marge;
        for (int cote : {16, 24}) {
            peintre.drawImage(QRect(x, y + marge, cote * agrandi, cote * agrandi),
                              DessinIcone(cote));
            x += cote * agrandi + marge;
        }
        y += hauteurLigne;
    }
    return planche;
}
