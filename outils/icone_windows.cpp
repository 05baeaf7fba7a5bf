// Writes the program's Windows icon, an ICO file holding each size drawn from
// its SVG drawing: below 256 pixels as the 32-bit bitmaps every Windows
// loader reads, at 256 as a PNG, which is how Windows stores its large icons.
//   icone_windows SORTIE.ico COTE=DESSIN.svg...

#include "Dessins.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

int Echouer(const std::string& message) {
    std::fprintf(stderr, "icone_windows : %s\n", message.c_str());
    return 1;
}

// The container's numbers are little-endian whatever the build machine.
void Ajouter16(std::string& octets, unsigned valeur) {
    octets += static_cast<char>(valeur & 0xff);
    octets += static_cast<char>((valeur >> 8) & 0xff);
}

void Ajouter32(std::string& octets, std::uint32_t valeur) {
    Ajouter16(octets, valeur & 0xffff);
    Ajouter16(octets, valeur >> 16);
}

// A bitmap entry: its header gives twice the height, for the colour rows and
// the transparency mask that follows them, both stored from the bottom row up.
std::string Bitmap(const QImage& premultipliee) {
    const QImage image = premultipliee.convertToFormat(QImage::Format_ARGB32);
    const int cote = image.width();
    // Mask rows are one bit a pixel, padded to whole 32-bit words.
    const int octetsLigneMasque = (cote + 31) / 32 * 4;
    std::string octets;
    Ajouter32(octets, 40);
    Ajouter32(octets, static_cast<std::uint32_t>(cote));
    Ajouter32(octets, static_cast<std::uint32_t>(2 * cote));
    Ajouter16(octets, 1);
    Ajouter16(octets, 32);
    Ajouter32(octets, 0);
    Ajouter32(octets, static_cast<std::uint32_t>(cote * cote * 4 + cote * octetsLigneMasque));
    for (int i = 0; i < 4; ++i) {
        Ajouter32(octets, 0);
    }
    for (int y = cote - 1; y >= 0; --y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < cote; ++x) {
            octets += static_cast<char>(qBlue(ligne[x]));
            octets += static_cast<char>(qGreen(ligne[x]));
            octets += static_cast<char>(qRed(ligne[x]));
            octets += static_cast<char>(qAlpha(ligne[x]));
        }
    }
    // A set bit leaves the pixel transparent where a loader ignores alpha.
    for (int y = cote - 1; y >= 0; --y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::string masque(static_cast<std::size_t>(octetsLigneMasque), '\0');
        for (int x = 0; x < cote; ++x) {
            if (qAlpha(ligne[x]) == 0) {
                masque[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
            }
        }
        octets += masque;
    }
    return octets;
}

std::string Png(const QImage& image) {
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_ARGB32).save(&tampon, "PNG")) {
        return {};
    }
    return png.toStdString();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 3) {
        return Echouer("usage : icone_windows SORTIE.ico COTE=DESSIN.svg...");
    }
    std::vector<TDessin> dessins;
    std::string erreur;
    if (!LireDessins(argc, argv, 2, dessins, erreur)) {
        return Echouer(erreur);
    }
    std::vector<std::string> images;
    for (const TDessin& dessin : dessins) {
        if (dessin.cote > 256) {
            return Echouer("une icône Windows a au plus 256 pixels de côté");
        }
        images.push_back(dessin.cote == 256 ? Png(dessin.image) : Bitmap(dessin.image));
        if (images.back().empty()) {
            return Echouer("le dessin de " + std::to_string(dessin.cote) +
                           " pixels ne s'écrit pas en PNG");
        }
    }

    // The directory: a header, one 16-byte entry an image, then the images.
    std::string octets;
    Ajouter16(octets, 0);
    Ajouter16(octets, 1);
    Ajouter16(octets, static_cast<unsigned>(dessins.size()));
    std::uint32_t position = 6 + 16 * static_cast<std::uint32_t>(dessins.size());
    for (std::size_t i = 0; i < dessins.size(); ++i) {
        // 256 is written as 0 in the entry's one-byte sides.
        const unsigned cote = static_cast<unsigned>(dessins[i].cote) & 0xff;
        octets += static_cast<char>(cote);
        octets += static_cast<char>(cote);
        octets += '\0';
        octets += '\0';
        Ajouter16(octets, 1);
        Ajouter16(octets, 32);
        Ajouter32(octets, static_cast<std::uint32_t>(images[i].size()));
        Ajouter32(octets, position);
        position += static_cast<std::uint32_t>(images[i].size());
    }
    for (const std::string& image : images) {
        octets += image;
    }
    if (!EcrireFichier(argv[1], octets)) {
        return Echouer(std::string("impossible d'écrire ") + argv[1]);
    }
    return 0;
}
