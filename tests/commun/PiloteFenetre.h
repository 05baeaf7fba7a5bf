// One window driver for every window test: it types, pastes, clicks rows and
// buttons and chooses the type as a person does, so that every test reaches
// the widgets the same way.
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <memory>

class QAbstractButton;
class TEdit;
class TListBox;

// On the bare controls, for the tests that build them one by one.
namespace pilote {

// Types the text key by key; one rule for every test: ASCII goes through its
// key, any other letter arrives as text alone, as from a French keyboard.
void Taper(QWidget* champ, const QString& texte);
// One key of the numeric keypad with the text the keyboard layout gives it,
// such as the decimal key: Qt::Key_Period with "." under a French layout.
void TaperPave(QWidget* champ, Qt::Key touche, const QString& texte);
// Clicks into the box, selects what it holds and types over it.
void Saisir(TEdit* champ, const QString& texte);
// Clicks into the box, selects what it holds and pastes over it with Ctrl+V.
void Coller(TEdit* champ, const QString& texte);
// The same with raw bytes on the clipboard, announced as UTF-8 text.
void CollerOctets(TEdit* champ, const QByteArray& octets);
// A left click in the middle of a button.
void Cliquer(QAbstractButton* bouton);
// Brings the row into view and clicks its middle.
void CliquerLigne(TListBox* liste, int ligne, Qt::KeyboardModifiers touches = {});
// On the round indicator, which is where a radio button takes clicks.
void CliquerRadio(QAbstractButton* bouton);

// A new bare window of that size, holding one new control at that place, then
// shown (the test waits for it): where a test meets a control on its own.
template <typename T>
T* ControleSeul(std::unique_ptr<QWidget>& fenetre, QSize taille, QRect place) {
    fenetre = std::make_unique<QWidget>();
    fenetre->resize(taille);
    T* controle = new T(fenetre.get());
    controle->setGeometry(place);
    fenetre->show();
    return controle;
}

} // namespace pilote

// What the employee boxes receive; only the boxes the chosen type shows are
// typed into.
struct EmployeSaisi {
    int type = 0; // 0 office, 1 executive, 2 salesperson
    QString nom, salaire, anciennete, prime, ca;
};

// On a whole window, whose controls are found by name. A test fixture may
// derive from it and point it at each new window.
class PiloteFenetre {
public:
    PiloteFenetre() = default;
    explicit PiloteFenetre(QWidget& fenetre) : FFenetre(&fenetre) {}
    void Piloter(QWidget& fenetre) { FFenetre = &fenetre; }

    // The named control; a missing one stops the test, it is a broken layout.
    template <typename T> T* Controle(const char* nom) const {
        T* controle = FFenetre->findChild<T*>(QString::fromLatin1(nom));
        if (controle == nullptr) {
            Manquant(nom);
        }
        return controle;
    }

    void Saisir(const char* edit, const QString& texte);
    // Types on at the caret, on the main keys or on the keypad.
    void Taper(const char* edit, const QString& texte);
    void TaperPave(const char* edit, Qt::Key touche, const QString& texte);
    void Coller(const char* edit, const QString& texte);
    void CollerOctets(const char* edit, const QByteArray& octets);
    void Cliquer(const char* bouton);
    void CliquerLigne(const char* liste, int ligne, Qt::KeyboardModifiers touches = {});
    // Chooses the employee type in the window's radio group.
    void ChoisirType(int type);

    // Types the location and the rate, then clicks "Ajouter filiale".
    void AjouterFiliale(const QString& localisation, const QString& taux);
    // Chooses the type, types the boxes it shows, then clicks "Ajout".
    void AjouterEmploye(const EmployeSaisi& employe);

private:
    [[noreturn]] static void Manquant(const char* nom);
    // Types the text, which the box must then hold whole before a click uses it.
    void Remplir(const char* edit, const QString& texte);

    QWidget* FFenetre = nullptr;
};
