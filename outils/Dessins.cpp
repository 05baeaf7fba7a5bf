/*
 * Turns size-and-path arguments into square premultiplied images, and writes finished bytes to
 * disk, reporting failure by return value.
 */
#include "Dessins.h"

#include <QImageReader>
#include <QString>

#include <cstdio>

bool LireDessins(int argc, char** argv, int premier, std::vector<TDessin>& dessins,
                 std::string& erreur) {
    // Drawings are appended as they succeed, so those before a failing argument stay in `dessins`.
    for (int i = premier; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const qsizetype egal = argument.indexOf(QLatin1Char('='));
        bool nombre = false;
        // "48=a.svg" gives 48; a missing '=' (-1) or an empty size (0) leaves `nombre` false.
        const int cote = egal > 0 ? argument.left(egal).toInt(&nombre) : 0;
        if (!nombre || cote <= 0 || cote > 1024) {
            erreur = "argument sans côté valide : " + argument.toStdString();
            return false;
        }
        QImageReader lecteur(argument.mid(egal + 1));
        // Set before read(), so the SVG is rendered at this size, not resampled.
        lecteur.setScaledSize(QSize(cote, cote));
        const QImage image = lecteur.read();
        if (image.isNull()) {
            erreur =
                argument.mid(egal + 1).toStdString() + " : " + lecteur.errorString().toStdString();
            return false;
        }
        dessins.push_back({cote, image.convertToFormat(QImage::Format_ARGB32_Premultiplied)});
    }
    return true;
}

bool EcrireFichier(const char* chemin, const std::string& octets) {
    std::FILE* sortie = std::fopen(chemin, "wb");
    if (sortie == nullptr) {
        return false;
    }
    const bool ecrit = std::fwrite(octets.data(), 1, octets.size(), sortie) == octets.size();
    // fclose comes first so the file is closed even after a short write; its flush can fail too.
    return std::fclose(sortie) == 0 && ecrit;
}
