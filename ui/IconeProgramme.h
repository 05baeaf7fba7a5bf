// The program's icon as the window carries it: a drawing made for each small
// size, where a scaled-down drawing would blur, and the scalable one above.
// The usual sizes are drawn at the build, so that showing the window loads
// no SVG renderer; any other size is drawn when first asked for, or, where
// there is no SVG reader, scaled from the nearest larger size drawn.
#pragma once

#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

// The drawing the icon shows at `cote` device pixels: the resource path of
// the file drawn for that size or, past the small sizes, of the scalable one.
QString DessinIconePour(int cote);

// The icon, each pixmap drawn from the file that DessinIconePour names for
// its size in device pixels. A window manager reading the window's icon gets
// the sizes drawn at the build.
QIcon IconeProgramme();

// The sizes drawn at the build, smallest first.
QList<QSize> TaillesIconePredessinees();
