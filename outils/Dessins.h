// The icon's drawings as the build tools read them: each size drawn from its
// SVG file through Qt's SVG image reader, from arguments COTE=DESSIN.svg.
#pragma once

#include <QImage>

#include <string>
#include <vector>

struct TDessin {
    int cote;
    // Premultiplied ARGB, cote by cote pixels.
    QImage image;
};

// Draws every COTE=DESSIN.svg argument of argv from `premier` on, in order.
// Fills `erreur` and returns false at the first argument that has no valid
// size or whose drawing cannot be read.
bool LireDessins(int argc, char** argv, int premier, std::vector<TDessin>& dessins,
                 std::string& erreur);

// Writes the bytes to the file, whole; false if any of them could not be.
bool EcrireFichier(const char* chemin, const std::string& octets);
