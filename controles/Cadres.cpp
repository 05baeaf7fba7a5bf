// Etched frames, panels and focus frames on whole device pixels.
#include "Cadres.h"

#include <QAbstractScrollArea>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>

#include "EvenementsAccessibles.h"

void TGroupBox::paintEvent(QPaintEvent* evenement) {
    PeindreCadreGroupe(*this, FTitre, evenement->region());
}

void PeindreCadreGroupe(QGroupBox& boite, TLigneDeTexte& titreDispose, const QRegion& region) {
    QPainter peintre(&boite);
    const QPalette& palette = boite.palette();
    const QFontMetrics mesures(boite.font());
    // The frame's top edge runs through the middle of the caption: a dark
    // line and a light one inside it, each as thick as a logical pixel
    // rounded to whole device pixels.
    TTraceurPixels traceur(peintre);
    const int e = traceur.Epaisseur();
    const QRect cadre =
        traceur.SurLesPixels(QRectF(boite.rect().adjusted(0, mesures.height() / 2, 0, 0)));
    const QColor sombre = palette.color(QPalette::Dark);
    const QColor clair = palette.color(QPalette::Light);
    // The caption's own spaces keep the frame line off its letters. A plain
    // caption is laid out once, for its width and its drawing.
    const QString titre = boite.title();
    const bool simple = TLigneDeTexte::Simple(titre) && boite.layoutDirection() == Qt::LeftToRight;
    if (simple) {
        titreDispose.Disposer(titre, boite.font(), &boite);
    }
    const QRect zone(8, 0, simple ? titreDispose.Avance() : mesures.horizontalAdvance(titre),
                     mesures.height());
    const QColor encre = palette.color(boite.isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::WindowText);
    // Where the caption's ink may reach: a glyph may stand out of its advance.
    const QRect encreTitre =
        zone.adjusted(-zone.height(), -zone.height(), zone.height(), zone.height());
    auto peindre = [&](const QRect& morceau) {
        traceur.Cadre(cadre.adjusted(0, 0, -e, -e), sombre, sombre);
        traceur.Cadre(cadre.adjusted(e, e, 0, 0), clair, clair);
        if (titre.isEmpty() || !morceau.intersects(encreTitre)) {
            return;
        }
        peintre.fillRect(zone, palette.color(QPalette::Window));
        peintre.setPen(encre);
        if (simple) {
            titreDispose.Dessiner(peintre, zone, Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            peintre.drawText(zone, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, titre);
        }
    };
    // Where the box holds an opaque control (a list's rows), the region to
    // paint has holes, and a painter clipped to it looks each pixel of a line
    // up in it: painted one rectangle of the region at a time, each line is
    // filled straight away. Only on whole device pixels, where the
    // rectangles meet without sharing a pixel.
    const qreal echelle = peintre.device()->devicePixelRatioF();
    if (region.rectCount() <= 1 || echelle != qRound(echelle)) {
        peindre(boite.rect());
        return;
    }
    for (const QRect& morceau : region) {
        peintre.setClipRect(morceau);
        peindre(morceau);
    }
}

QList<QRect> MorceauxDeLAnneau(const QRect& tout, const QRect& interieur) {
    QList<QRect> morceaux = {
        QRect(tout.left(), tout.top(), tout.width(), interieur.top() - tout.top()),
        QRect(QPoint(tout.left(), interieur.bottom() + 1), tout.bottomRight())};
    constexpr int kRangees = 40;
    for (int haut = interieur.top(); haut <= interieur.bottom(); haut += kRangees) {
        const int bas = qMin(haut + kRangees - 1, interieur.bottom());
        morceaux.append(QRect(QPoint(tout.left(), haut), QPoint(interieur.left() - 1, bas)));
        morceaux.append(QRect(QPoint(interieur.right() + 1, haut), QPoint(tout.right(), bas)));
    }
    morceaux.removeIf([](const QRect& morceau) { return morceau.isEmpty(); });
    return morceaux;
}

void PeindreCadreFocus(QAbstractScrollArea& zone) {
    QStyleOptionFrame cadre;
    cadre.initFrom(&zone);
    cadre.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    cadre.rect = zone.rect();
    cadre.lineWidth = zone.frameWidth();
    cadre.frameShape = zone.frameShape();
    cadre.midLineWidth = zone.midLineWidth();
    QPainter peintre(&zone);
    QStyle* style = zone.style();
    if (style->name().compare(QLatin1String("windows11"), Qt::CaseInsensitive) == 0) {
        // That style marks a focused input box by an accent line under its
        // text alone, which under a list reads as a stray rule: the list keeps
        // its own frame, and the style's focus rectangle goes round it.
        style->drawControl(QStyle::CE_ShapedFrame, &cadre, &peintre, &zone);
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(cadre);
        focus.backgroundColor = zone.palette().color(QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &peintre, &zone);
        return;
    }
    for (const QRect& morceau : MorceauxDeLAnneau(zone.rect(), zone.viewport()->geometry())) {
        peintre.setClipRect(morceau);
        peintre.fillRect(morceau, zone.palette().brush(QPalette::Window));
        style->drawPrimitive(QStyle::PE_FrameLineEdit, &cadre, &peintre, &zone);
    }
}

TTraceurPixels::TTraceurPixels(QPainter& peintre)
    : FPeintre(peintre), FVersAppareil(peintre.deviceTransform()),
      FDepuisAppareil(FVersAppareil.inverted()),
      FEpaisseur(qMax(1, qRound(peintre.device()->devicePixelRatioF()))) {}

QRect TTraceurPixels::SurLesPixels(const QRectF& rectangle) const {
    const QRectF appareil = FVersAppareil.mapRect(rectangle);
    return QRect(QPoint(qRound(appareil.left()), qRound(appareil.top())),
                 QPoint(qRound(appareil.right()) - 1, qRound(appareil.bottom()) - 1));
}

void TTraceurPixels::Remplir(const QRect& pixels, const QColor& couleur) {
    // Whole device pixels, mapped back: the fill covers exactly those.
    FPeintre.fillRect(FDepuisAppareil.mapRect(QRectF(pixels)), couleur);
}

void TTraceurPixels::Cadre(const QRect& pixels, const QColor& hautGauche, const QColor& basDroite) {
    const int e = FEpaisseur;
    Remplir(QRect(pixels.left(), pixels.top(), pixels.width(), e), hautGauche);
    Remplir(QRect(pixels.left(), pixels.top(), e, pixels.height()), hautGauche);
    Remplir(QRect(pixels.left() + e, pixels.bottom() - e + 1, pixels.width() - e, e), basDroite);
    Remplir(QRect(pixels.right() - e + 1, pixels.top() + e, e, pixels.height() - e), basDroite);
}

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::NoFrame);
}

void TPanel::showEvent(QShowEvent* evenement) {
    QFrame::showEvent(evenement);
    // Not when the window system shows the window again: nothing changed.
    if (!evenement->spontaneous()) {
        AnnoncerApres();
    }
}

void TPanel::hideEvent(QHideEvent* evenement) {
    QFrame::hideEvent(evenement);
    if (!evenement->spontaneous()) {
        AnnoncerApres();
    }
}

void TPanel::AnnoncerApres() {
    if (FAnnonceEnAttente) {
        return;
    }
    FAnnonceEnAttente = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            FAnnonceEnAttente = false;
            AnnoncerVisibilite(*this);
        },
        Qt::QueuedConnection);
}

void TPanel::paintEvent(QPaintEvent* /*evenement*/) {
    // The lowered bevel sits one pixel inside the panel's edge: shadow at the
    // top and left, light at the bottom and right.
    QPainter peintre(this);
    TTraceurPixels traceur(peintre);
    traceur.Cadre(traceur.SurLesPixels(QRectF(rect().adjusted(1, 1, -1, -1))),
                  palette().color(QPalette::Dark), palette().color(QPalette::Light));
}
