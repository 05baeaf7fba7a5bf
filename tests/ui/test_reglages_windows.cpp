// The regional settings followed while the window runs, as Windows announces
// a change of them: the user's decimal symbol and locale changed where
// Windows keeps them, then the settings-change message naming "intl" sent to
// the window. The next rate typed follows the new separator and the next
// location compared the new locale; what the window already shows stays.
#include <QTest>

#include <optional>
#include <string>

#include <windows.h>

#include "Application.h"
#include "Controles.h"
#include "FenetrePilotee.h"
#include "ParametresRegionaux.h"
#include "UClassesGestionEntreprise.h"
#include "UFichePrincipale.h"

namespace {

constexpr const wchar_t* kCle = L"Control Panel\\International";

std::optional<std::wstring> Lire(const wchar_t* nom) {
    wchar_t valeur[256] = {};
    DWORD taille = sizeof valeur;
    if (RegGetValueW(HKEY_CURRENT_USER, kCle, nom, RRF_RT_REG_SZ, nullptr, valeur, &taille) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(valeur);
}

bool Ecrire(const wchar_t* nom, const std::optional<std::wstring>& valeur) {
    if (!valeur) {
        const LSTATUS statut = RegDeleteKeyValueW(HKEY_CURRENT_USER, kCle, nom);
        return statut == ERROR_SUCCESS || statut == ERROR_FILE_NOT_FOUND;
    }
    const auto octets = static_cast<DWORD>((valeur->size() + 1) * sizeof(wchar_t));
    return RegSetKeyValueW(HKEY_CURRENT_USER, kCle, nom, REG_SZ, valeur->c_str(), octets) ==
           ERROR_SUCCESS;
}

} // namespace

class TestReglagesWindows : public QObject, private FenetrePilotee {
    Q_OBJECT

private:
    QStringList Lignes(const char* nom) const {
        const auto* liste = Controle<TListBox>(nom);
        QStringList lignes;
        for (int i = 0; i < liste->Count(); ++i) {
            lignes << QString::fromStdString(liste->Item(i));
        }
        return lignes;
    }
    QString Statut() const {
        return QString::fromStdString(Controle<TStatusBar>("StatusApplication")->SimpleText());
    }

    // The user changes the settings: Windows writes them, then tells the
    // windows. Here the program's own window alone, as the run's other tests
    // share the desktop under Wine.
    void Changer(const wchar_t* separateur, const wchar_t* locale) {
        QVERIFY(Ecrire(L"sDecimal", std::wstring(separateur)));
        QVERIFY(Ecrire(L"LocaleName", std::wstring(locale)));
        const auto fenetre = reinterpret_cast<HWND>(Fenetre()->winId());
        SendMessageW(fenetre, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    }

    std::optional<std::wstring> FSeparateur;
    std::optional<std::wstring> FLocale;

private slots:
    void initTestCase() {
        FSeparateur = Lire(L"sDecimal");
        FLocale = Lire(L"LocaleName");
    }
    void cleanupTestCase() {
        QVERIFY(Ecrire(L"sDecimal", FSeparateur));
        QVERIFY(Ecrire(L"LocaleName", FLocale));
    }
    void init() { QVERIFY(Ouvrir()); }
    void cleanup() { Fermer(); }

    void leTauxSuitLeSymboleDecimal() {
        Changer(L",", L"fr-FR");
        AjouterFiliale("Lyon", "12,5");
        QCOMPARE(Statut(), QString("Ajout de filiale avec succès"));
        CliquerLigne("ListBoxFiliales", 0);
        AjouterEmploye({0, "Martin", "2000", "1", "", ""});
        QCOMPARE(Lignes("ListBoxEmployes"), QStringList{"Martin-Lyon-2012,5"});

        Changer(L".", L"fr-FR");
        QCOMPARE(SeparateurDecimal(), std::string("."));
        AjouterFiliale("Nantes", "12,5");
        QCOMPARE(Statut(), QString("Mauvais paramètres de filiales"));
        AjouterFiliale("Nantes", "12.5");
        QCOMPARE(Statut(), QString("Ajout de filiale avec succès"));
        // The label written before stays; the next one takes the point.
        CliquerLigne("ListBoxFiliales", 0);
        AjouterEmploye({0, "Durand", "2000", "1", "", ""});
        QCOMPARE(Lignes("ListBoxEmployes"),
                 (QStringList{"Martin-Lyon-2012,5", "Durand-Lyon-2012.5"}));

        Changer(L",", L"fr-FR");
        AjouterFiliale("Paris", "12.5");
        QCOMPARE(Statut(), QString("Mauvais paramètres de filiales"));
        AjouterFiliale("Paris", "12,5");
        QCOMPARE(Statut(), QString("Ajout de filiale avec succès"));
        QCOMPARE(Lignes("ListBoxFiliales"), (QStringList{"Lyon", "Nantes", "Paris"}));
    }

    void laComparaisonSuitLaLocale() {
        Changer(L",", L"fr-FR");
        AjouterFiliale("Æbeltoft", "1");
        AjouterFiliale("AEBELTOFT", "1");
        QCOMPARE(Statut(), QString("Doublons parmi les filiales"));
        // Danish tells its letter Æ from A and E; the index, keyed under
        // French, is keyed again on this lookup.
        Changer(L",", L"da-DK");
        AjouterFiliale("AEBELTOFT", "1");
        QCOMPARE(Statut(), QString("Ajout de filiale avec succès"));
        AjouterFiliale("aebeltoft", "1");
        QCOMPARE(Statut(), QString("Doublons parmi les filiales"));
        QCOMPARE(Lignes("ListBoxFiliales"), (QStringList{"Æbeltoft", "AEBELTOFT"}));
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestReglagesWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_reglages_windows.moc"
