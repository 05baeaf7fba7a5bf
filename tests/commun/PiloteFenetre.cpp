/*
 * Drives Qt widgets through simulated mouse and key events, in two layers. The free functions in
 * pilote act on a control they are handed; the PiloteFenetre methods look theirs up by name at
 * each call, then pass it on. AjouterFiliale and AjouterEmploye chain these steps into whole
 * entries and fill the boxes through Remplir, which compares what a box holds with what was typed.
 * Pasting replaces the content of the application's clipboard.
 */
#include "PiloteFenetre.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>

#include <cstdlib>

#include "Controles.h"

namespace pilote {
namespace {
// Clicks into the box and selects what it holds, as before typing over it.
void Selectionner(TEdit* champ) {
    QTest::mouseClick(champ, Qt::LeftButton);
    QTest::keyClick(champ, Qt::Key_A, Qt::ControlModifier);
}

// The clipboard takes ownership of donnees, so callers allocate it with new and must not delete
// it.
void CollerDonnees(TEdit* champ, QMimeData* donnees) {
    Selectionner(champ);
    QGuiApplication::clipboard()->setMimeData(donnees);
    QTest::keyClick(champ, Qt::Key_V, Qt::ControlModifier);
}
} // namespace

void Taper(QWidget* champ, const QString& texte) {
    for (const QChar caractere : texte) {
        if (caractere.unicode() < 0x80) {
            QTest::keyClick(champ, caractere.toLatin1());
        } else {
            // toLatin1 gives 0 for a character outside Latin-1, so the QString carries it instead
            // of a key code.
            QTest::sendKeyEvent(QTest::Click, champ, Qt::Key_unknown, QString(caractere),
                                Qt::NoModifier);
        }
    }
}

void TaperPave(QWidget* champ, Qt::Key touche, const QString& texte) {
    QTest::sendKeyEvent(QTest::Click, champ, touche, texte, Qt::KeypadModifier);
}

void Saisir(TEdit* champ, const QString& texte) {
    Selectionner(champ);
    // Deleting first matters for an empty text: Taper would then send no key and the old content
    // would stay.
    QTest::keyClick(champ, Qt::Key_Delete);
    Taper(champ, texte);
}

void Coller(TEdit* champ, const QString& texte) {
    auto* donnees = new QMimeData;
    donnees->setText(texte);
    CollerDonnees(champ, donnees);
}

void CollerOctets(TEdit* champ, const QByteArray& octets) {
    auto* donnees = new QMimeData;
    donnees->setData("text/plain;charset=utf-8", octets);
    CollerDonnees(champ, donnees);
}

void Cliquer(QAbstractButton* bouton) {
    QTest::mouseClick(bouton, Qt::LeftButton);
}

void CliquerLigne(TListBox* liste, int ligne, Qt::KeyboardModifiers touches) {
    const QModelIndex index = liste->model()->index(ligne, 0);
    // visualRect depends on the scroll position and is in viewport coordinates, hence scrolling
    // first and clicking on the viewport.
    liste->scrollTo(index);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, touches,
                      liste->visualRect(index).center());
}

void CliquerRadio(QAbstractButton* bouton) {
    QTest::mouseClick(bouton, Qt::LeftButton, {}, QPoint(6, bouton->height() / 2));
}

} // namespace pilote

void PiloteFenetre::Manquant(const char* nom) {
    // Controle returns its pointer right after this call, so coming back from here would hand a
    // null control to the caller.
    qFatal("no control %s", nom);
    std::abort(); // qFatal has already ended the test
}

void PiloteFenetre::Saisir(const char* edit, const QString& texte) {
    pilote::Saisir(Controle<TEdit>(edit), texte);
}

void PiloteFenetre::Taper(const char* edit, const QString& texte) {
    pilote::Taper(Controle<TEdit>(edit), texte);
}

void PiloteFenetre::TaperPave(const char* edit, Qt::Key touche, const QString& texte) {
    pilote::TaperPave(Controle<TEdit>(edit), touche, texte);
}

void PiloteFenetre::Coller(const char* edit, const QString& texte) {
    pilote::Coller(Controle<TEdit>(edit), texte);
}

void PiloteFenetre::CollerOctets(const char* edit, const QByteArray& octets) {
    pilote::CollerOctets(Controle<TEdit>(edit), octets);
}

void PiloteFenetre::Cliquer(const char* bouton) {
    pilote::Cliquer(Controle<TSpeedButton>(bouton));
}

void PiloteFenetre::CliquerLigne(const char* liste, int ligne, Qt::KeyboardModifiers touches) {
    pilote::CliquerLigne(Controle<TListBox>(liste), ligne, touches);
}

void PiloteFenetre::ChoisirType(int type) {
    // The type is the button's rank among the group's children; value() gives a null pointer for a
    // rank out of range.
    QRadioButton* bouton =
        Controle<TRadioGroup>("RgTypeEmploye")->findChildren<QRadioButton*>().value(type);
    if (bouton == nullptr) {
        qFatal("no employee type %d", type);
    }
    pilote::CliquerRadio(bouton);
}

void PiloteFenetre::Remplir(const char* edit, const QString& texte) {
    Saisir(edit, texte);
    const QString tenu = Controle<TEdit>(edit)->text();
    QVERIFY2(
        tenu == texte,
        qPrintable(
            QString("%1 holds \"%2\", typed \"%3\"").arg(QString::fromLatin1(edit), tenu, texte)));
}

void PiloteFenetre::AjouterFiliale(const QString& localisation, const QString& taux) {
    Remplir("EdLocalisation", localisation);
    Remplir("EdTauxAnciennete", taux);
    Cliquer("BtnAjouterFiliale");
}

void PiloteFenetre::AjouterEmploye(const EmployeSaisi& employe) {
    // The type comes first because it decides which boxes are shown. Type 0 then fills name,
    // salary and seniority, type 1 adds the bonus, and type 2 replaces seniority with turnover.
    ChoisirType(employe.type);
    Remplir("EdNomEmploye", employe.nom);
    Remplir("EdSalaireBase", employe.salaire);
    if (employe.type != 2) {
        Remplir("EdAnciennete", employe.anciennete);
    }
    if (employe.type == 1) {
        Remplir("EdPrime", employe.prime);
    }
    if (employe.type == 2) {
        Remplir("EdCA", employe.ca);
    }
    Cliquer("BtnAjoutEmploye");
}
