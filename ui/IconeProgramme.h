// The program's icon as the window carries it: a drawing made for each small
// size, where a scaled-down drawing would blur, and the scalable one above.
#pragma once

#include <QIcon>
#include <QString>

// The drawing the icon shows at `cote` device pixels: the resource path of
// the file drawn for that size or, past the small sizes, of the scalable one.
QString DessinIconePour(int cote);

// The icon, each pixmap drawn from the file that DessinIconePour names for
// its size in device pixels.
QIcon IconeProgramme();
