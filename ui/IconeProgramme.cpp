#include "IconeProgramme.h"

#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include "IconesPredessinees.h"

QString DessinIconePour(int cote) {
    // The small drawings are on a 16 and a 24 pixel grid; each serves the
    // sizes nearest its own, below the next.
    if (cote < 20) {
        return QStringLiteral(":/icones/fr.talbrec.GestionEntreprise-16.svg");
    }
    if (cote < 32) {
        return QStringLiteral(":/icones/fr.talbrec.GestionEntreprise-24.svg");
    }
    return QStringLiteral(":/icones/fr.talbrec.GestionEntreprise.svg");
}

namespace {
const TIconePredessinee* Predessinee(int cote) {
    for (int i = 0; i < kNombreIconesPredessinees; ++i) {
        if (kIconesPredessinees[i].Cote == cote) {
            return &kIconesPredessinees[i];
        }
    }
    return nullptr;
}

// Where no SVG reader is at hand (the Windows edition carries none, its
// screens asking 20 or 40 pixels at 125 %), the nearest larger size drawn
// at the build, scaled down; the largest one scaled up past them all.
QPixmap Reduite(int pixels) {
    const TIconePredessinee* assez = nullptr;
    const TIconePredessinee* plusGrande = nullptr;
    for (int i = 0; i < kNombreIconesPredessinees; ++i) {
        const TIconePredessinee& candidate = kIconesPredessinees[i];
        if (candidate.Cote >= pixels && (assez == nullptr || candidate.Cote < assez->Cote)) {
            assez = &candidate;
        }
        if (plusGrande == nullptr || candidate.Cote > plusGrande->Cote) {
            plusGrande = &candidate;
        }
    }
    const TIconePredessinee* source = assez != nullptr ? assez : plusGrande;
    if (source == nullptr) {
        return {};
    }
    const QImage image(reinterpret_cast<const uchar*>(source->Pixels), source->Cote, source->Cote,
                       QImage::Format_ARGB32_Premultiplied);
    return QPixmap::fromImage(
        image.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Each size once: drawn at the build where it is one of the usual sizes,
// else from its own file through Qt's SVG image reader, loaded then.
class TMoteurIcone : public QIconEngine {
public:
    QIconEngine* clone() const override { return new TMoteurIcone(*this); }

    QSize actualSize(const QSize& taille, QIcon::Mode, QIcon::State) override {
        const int cote = qMin(taille.width(), taille.height());
        return QSize(cote, cote);
    }

    QPixmap pixmap(const QSize& taille, QIcon::Mode mode, QIcon::State) override {
        return Dessin(qMin(taille.width(), taille.height()), mode, 1.0);
    }

    QPixmap scaledPixmap(const QSize& taille, QIcon::Mode mode, QIcon::State,
                         qreal echelle) override {
        const int cote = qMin(taille.width(), taille.height());
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        // Before Qt 6.8 the size is handed over in device pixels already.
        return Dessin(cote, mode, echelle);
#else
        return Dessin(qRound(cote * echelle), mode, echelle);
#endif
    }

    void paint(QPainter* peintre, const QRect& zone, QIcon::Mode mode, QIcon::State) override {
        const qreal echelle =
            peintre->device() != nullptr ? peintre->device()->devicePixelRatioF() : 1.0;
        const int cote = qMin(zone.width(), zone.height());
        peintre->drawPixmap(zone, Dessin(qRound(cote * echelle), mode, echelle));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return TaillesIconePredessinees();
    }

private:
    // The icon `pixels` device pixels wide, shown at `echelle` device pixels
    // a logical one.
    QPixmap Dessin(int pixels, QIcon::Mode mode, qreal echelle) {
        if (pixels <= 0) {
            return {};
        }
        QPixmap& dessin = FDessins[pixels];
        if (dessin.isNull()) {
            if (const TIconePredessinee* predessinee = Predessinee(pixels)) {
                // The image reads the built-in pixels in place.
                dessin =
                    QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(predessinee->Pixels),
                                              pixels, pixels, QImage::Format_ARGB32_Premultiplied));
            } else {
                QImageReader lecteur(DessinIconePour(pixels));
                lecteur.setScaledSize(QSize(pixels, pixels));
                dessin = QPixmap::fromImage(lecteur.read());
                if (dessin.isNull()) {
                    dessin = Reduite(pixels);
                }
            }
        }
        QPixmap resultat = dessin;
        if (mode == QIcon::Disabled && !resultat.isNull()) {
            // As Qt's own engines show a disabled icon: grey and paler.
            QImage image = resultat.toImage().convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < image.height(); ++y) {
                auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    const int gris = qGray(ligne[x]);
                    ligne[x] = qRgba(gris, gris, gris, qAlpha(ligne[x]) / 2);
                }
            }
            resultat = QPixmap::fromImage(image);
        }
        resultat.setDevicePixelRatio(echelle);
        return resultat;
    }

    QHash<int, QPixmap> FDessins;
};
} // namespace
QList<QSize> TaillesIconePredessinees() {
    QList<QSize> tailles;
    for (int i = 0; i < kNombreIconesPredessinees; ++i) {
        tailles.append(QSize(kIconesPredessinees[i].Cote, kIconesPredessinees[i].Cote));
    }
    return tailles;
}

QIcon IconeProgramme() {
    return QIcon(new TMoteurIcone);
}
