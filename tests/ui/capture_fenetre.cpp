// Makes the README's picture of the window: starts the window on the display
// at hand, fills it through its widgets as a user would, and saves it as PNG.
#include <QRadioButton>
#include <QTest>

#include <cstdio>

#include "Application.h"
#include "Controles.h"
#include "UFichePrincipale.h"

namespace {
template <typename T> T* Controle(QWidget& fenetre, const char* nom) {
    T* controle = fenetre.findChild<T*>(QString::fromLatin1(nom));
    if (controle == nullptr) {
        qFatal("no control %s", nom);
    }
    return controle;
}

void Saisir(QWidget& fenetre, const char* edit, const QString& texte) {
    TEdit* champ = Controle<TEdit>(fenetre, edit);
    QTest::mouseClick(champ, Qt::LeftButton);
    QTest::keyClick(champ, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(champ, Qt::Key_Delete);
    QTest::keyClicks(champ, texte);
}

void Cliquer(QWidget& fenetre, const char* bouton) {
    QTest::mouseClick(Controle<TSpeedButton>(fenetre, bouton), Qt::LeftButton);
}

void CliquerLigne(QWidget& fenetre, const char* liste, int ligne) {
    TListBox* listBox = Controle<TListBox>(fenetre, liste);
    const QRect rect = listBox->visualRect(listBox->model()->index(ligne, 0));
    QTest::mouseClick(listBox->viewport(), Qt::LeftButton, {}, rect.center());
}

void ChoisirType(QWidget& fenetre, int type) {
    QRadioButton* bouton =
        Controle<TRadioGroup>(fenetre, "RgTypeEmploye")->findChildren<QRadioButton*>().value(type);
    QTest::mouseClick(bouton, Qt::LeftButton, {}, QPoint(6, bouton->height() / 2));
}

void AjouterFiliale(QWidget& fenetre, const QString& localisation, const QString& taux) {
    Saisir(fenetre, "EdLocalisation", localisation);
    Saisir(fenetre, "EdTauxAnciennete", taux);
    Cliquer(fenetre, "BtnAjouterFiliale");
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s picture.png\n", argv[0]);
        return 2;
    }
    TApplication application(argc, argv);
    TfrmGestionEntreprise fenetre;
    fenetre.show();
    if (!QTest::qWaitForWindowExposed(&fenetre)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    AjouterFiliale(fenetre, "Lyon", "12,5");
    AjouterFiliale(fenetre, "Nantes", "3");
    AjouterFiliale(fenetre, "Paris", "8,25");
    CliquerLigne(fenetre, "ListBoxFiliales", 2);
    ChoisirType(fenetre, 2);
    Saisir(fenetre, "EdNomEmploye", "Bernard");
    Saisir(fenetre, "EdSalaireBase", "1800");
    Saisir(fenetre, "EdCA", "24000");
    Cliquer(fenetre, "BtnAjoutEmploye");
    CliquerLigne(fenetre, "ListBoxFiliales", 0);
    ChoisirType(fenetre, 0);
    Saisir(fenetre, "EdNomEmploye", "Martin");
    Saisir(fenetre, "EdSalaireBase", "2000");
    Saisir(fenetre, "EdAnciennete", "4");
    Cliquer(fenetre, "BtnAjoutEmploye");
    ChoisirType(fenetre, 2);
    Saisir(fenetre, "EdNomEmploye", "Dupont");
    Saisir(fenetre, "EdSalaireBase", "1500");
    Saisir(fenetre, "EdCA", "10000");
    Cliquer(fenetre, "BtnAjoutEmploye");
    ChoisirType(fenetre, 1);
    Saisir(fenetre, "EdNomEmploye", "Durand");
    Saisir(fenetre, "EdSalaireBase", "3000");
    Saisir(fenetre, "EdAnciennete", "2");
    Saisir(fenetre, "EdPrime", "500");
    Cliquer(fenetre, "BtnAjoutEmploye");
    CliquerLigne(fenetre, "ListBoxEmployes", 2);
    QTest::qWait(50); // let the last repaints through
    if (!fenetre.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
