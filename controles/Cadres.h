// Etched frames, panels and focus frames, drawn on whole device pixels at
// any scale.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QList>
#include <QRect>
#include <QTransform>

#include "LigneDeTexte.h"

class QAbstractScrollArea;
class QColor;
class QRegion;
class QPainter;
class QRectF;

// An etched frame with its caption set into the top edge. Drawn here rather
// than by the style, whose scaled frame picture costs the first paint a
// thread pool.
class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent = nullptr) : QGroupBox(parent) {}

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    TLigneDeTexte FTitre;
};

// Paints a group box's etched frame and caption over the region to paint,
// the caption laid out in titre (kept by the box, laid out again only when
// its text or font change).
void PeindreCadreGroupe(QGroupBox& boite, TLigneDeTexte& titre, const QRegion& region);

// The ring between a rectangle and one inside it (a scroll area's frame
// around its rows), as rectangles to paint one at a time: clipped to a
// rectangle, a painter blends a line's pixels straight away, where a
// ring-shaped clip has each one looked up in it. The sides come in runs of a
// few rows, which Qt's raster engine blends in this thread: a longer run of
// a line's pixels goes to its thread pool, which the first frame would start.
QList<QRect> MorceauxDeLAnneau(const QRect& tout, const QRect& interieur);

// Over a scroll area's own frame, the frame the style gives an input box that
// has the focus, as the edit boxes beside it show: the focus is seen even
// while a list is empty or has no current row. Called from a paint event.
void PeindreCadreFocus(QAbstractScrollArea& zone);

// Draws lines on whole device pixels, at any scale: a line one logical pixel
// thick is as many device pixels as the scale rounds to, never a blur across
// two, wherever the widget sits on the screen.
class TTraceurPixels {
public:
    explicit TTraceurPixels(QPainter& peintre);

    // The device pixels a logical rectangle covers, its edges rounded.
    QRect SurLesPixels(const QRectF& rectangle) const;
    // A line's thickness in device pixels.
    int Epaisseur() const { return FEpaisseur; }

    void Remplir(const QRect& pixels, const QColor& couleur);
    // A rectangle's outline one line thick, inside pixels.
    void Cadre(const QRect& pixels, const QColor& hautGauche, const QColor& basDroite);

private:
    QPainter& FPeintre;
    QTransform FVersAppareil;
    QTransform FDepuisAppareil;
    int FEpaisseur;
};

// A frame with a lowered inner bevel inside a one-pixel spaced border.
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

    void SetVisible(bool visible) { setVisible(visible); }

protected:
    void paintEvent(QPaintEvent* evenement) override;
    // Shown or hidden, it tells assistive technology its visible state and
    // that of its fields along with their showing state.
    void showEvent(QShowEvent* evenement) override;
    void hideEvent(QHideEvent* evenement) override;

private:
    // Once the change is whole, its fields included; several changes in one
    // command are told once, as they end.
    void AnnoncerApres();

    bool FAnnonceEnAttente = false;
};
