// The program's icon drawn at the build, at the sizes a window manager and a
// task bar ask for most: the source is generated from data/'s drawings.
#pragma once

// One size: cote × cote pixels, premultiplied ARGB in the processor's own
// byte order (QImage::Format_ARGB32_Premultiplied), row after row.
struct TIconePredessinee {
    int Cote;
    const unsigned int* Pixels;
};

extern const TIconePredessinee kIconesPredessinees[];
extern const int kNombreIconesPredessinees;
