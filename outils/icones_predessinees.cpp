// Draws the program's icon ahead of time, at the build: each size from its SVG
// drawing through Qt's SVG image reader (the renderer the program would load
// at start otherwise), written as a C++ source of premultiplied ARGB pixels
// that the program builds in.
//   icones_predessinees SORTIE.cpp COTE=DESSIN.svg...

#include "Dessins.h"

#include <QGuiApplication>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int Echouer(const std::string& message) {
    std::fprintf(stderr, "icones_predessinees : %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // No window is shown: the drawing needs a painter and the image plugins.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 3) {
        return Echouer("usage : icones_predessinees SORTIE.cpp COTE=DESSIN.svg...");
    }
    std::vector<TDessin> dessins;
    std::string erreur;
    if (!LireDessins(argc, argv, 2, dessins, erreur)) {
        return Echouer(erreur);
    }

    std::string texte =
        "// Generated at the build by outils/icones_predessinees from data/'s drawings.\n"
        "#include \"IconesPredessinees.h\"\n\nnamespace {\n";
    char valeur[16];
    for (const TDessin& dessin : dessins) {
        texte += "const unsigned int kPixels" + std::to_string(dessin.cote) + "[] = {";
        for (int y = 0; y < dessin.cote; ++y) {
            const auto* ligne = reinterpret_cast<const QRgb*>(dessin.image.constScanLine(y));
            texte += "\n   ";
            for (int x = 0; x < dessin.cote; ++x) {
                std::snprintf(valeur, sizeof valeur, " 0x%08xu,", static_cast<unsigned>(ligne[x]));
                texte += valeur;
            }
        }
        texte += "\n};\n";
    }
    texte += "} // namespace\n\nconst TIconePredessinee kIconesPredessinees[] = {\n";
    for (const TDessin& dessin : dessins) {
        const std::string cote = std::to_string(dessin.cote);
        texte += "    {" + cote + ", kPixels" + cote + "},\n";
    }
    texte += "};\nconst int kNombreIconesPredessinees = " + std::to_string(dessins.size()) + ";\n";

    if (!EcrireFichier(argv[1], texte)) {
        return Echouer(std::string("impossible d'écrire ") + argv[1]);
    }
    return 0;
}
