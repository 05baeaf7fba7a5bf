// The least a Qt Widgets program does before its window is on screen: the
// application object, one empty top-level window, the event loop.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget fenetre;
    fenetre.setWindowTitle(QStringLiteral("Fenêtre nue"));
    fenetre.resize(640, 480);
    fenetre.show();
    return application.exec();
}
