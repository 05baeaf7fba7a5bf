// The least a Qt Widgets program does before a window with text is on
// screen: as the bare window, plus one label, which loads the fonts.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLabel fenetre(QStringLiteral("Gestion des filiales"));
    fenetre.setWindowTitle(QStringLiteral("Fenêtre avec un texte"));
    fenetre.resize(640, 480);
    fenetre.show();
    return application.exec();
}
