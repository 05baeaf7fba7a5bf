// What a screen reader gets of the window on Windows: the program started,
// its window found, and its controls' names and control types read from
// this other program through UI Automation, as Narrator or NVDA reads them
// from Qt's provider. The program's path is the one argument.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

#include <uiautomation.h>

namespace {

// Launches the executable named on the command line and checks that an expected set of name and
// control type pairs shows up in its UI Automation tree. main stores the path in this global
// before the tests run, and Programme's constructor turns it into a command line. FenetreDe maps
// the process id to a window, both to find the tree's root and to close the program at the end.
// Lire copies each element into a plain Element, so the comparison needs no live COM object.
std::wstring gProgramme;

struct Element {
    std::wstring nom;
    CONTROLTYPEID type;
};

// The first visible top-level window of that process that has a title.
HWND FenetreDe(DWORD processus) {
    // The callback is a lambda without captures, as a Windows callback must be, so the process id
    // goes in and the window comes out through this struct, passed as the LPARAM.
    struct Recherche {
        DWORD processus;
        HWND fenetre;
    } recherche{processus, nullptr};
    EnumWindows(
        [](HWND fenetre, LPARAM parametre) -> BOOL {
            auto* r = reinterpret_cast<Recherche*>(parametre);
            DWORD proprietaire = 0;
            GetWindowThreadProcessId(fenetre, &proprietaire);
            if (proprietaire == r->processus && IsWindowVisible(fenetre) &&
                GetWindowTextLengthW(fenetre) > 0) {
                r->fenetre = fenetre;
                // FALSE stops the enumeration at the first match. EnumWindows then returns zero as
                // it would on an error, so the outcome is read from the struct.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&recherche));
    return recherche.fenetre;
}

// The first call measures, the second writes. Lengths are passed explicitly, so no terminator is
// counted: "Employés" is 8 wide characters and gives n = 9, the é taking two bytes.
std::string Utf8(const std::wstring& texte) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string resultat(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texte.data(), static_cast<int>(texte.size()), resultat.data(),
                        n, nullptr, nullptr);
    return resultat;
}

Element Lire(IUIAutomationElement* element) {
    // A failed name read leaves the name empty.
    Element lu{L"", 0};
    BSTR nom = nullptr;
    if (SUCCEEDED(element->get_CurrentName(&nom)) && nom != nullptr) {
        // The BSTR belongs to the caller: it is copied into the wstring before being freed.
        lu.nom = nom;
        SysFreeString(nom);
    }
    element->get_CurrentControlType(&lu.type);
    return lu;
}

// The program, ended by closing its window however the test ends.
class Programme {
public:
    Programme() {
        // CTest gives the Linux path: under Wine, drive Z: is the Linux root.
        std::wstring chemin = gProgramme;
        if (!chemin.empty() && chemin[0] == L'/') {
            // With the loop below, /opt/a.exe becomes Z:\opt\a.exe; a path that starts with a
            // drive letter gets no prefix.
            chemin = L"Z:" + chemin;
        }
        for (wchar_t& c : chemin) {
            c = c == L'/' ? L'\\' : c;
        }
        // With no separate application name passed, the quotes keep a path containing spaces in
        // one piece.
        std::wstring ligne = L"\"" + chemin + L"\"";
        STARTUPINFOW demarrage{};
        demarrage.cb = sizeof demarrage;
        // CreateProcessW may write into its command line, hence a local, modifiable string.
        FLance = CreateProcessW(nullptr, ligne.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                &demarrage, &FProcessus) != 0;
    }
    ~Programme() {
        // Without a started process there are no handles to wait on or close.
        if (!FLance) {
            return;
        }
        if (HWND fenetre = FenetreDe(FProcessus.dwProcessId)) {
            PostMessageW(fenetre, WM_CLOSE, 0, 0);
        }
        // WM_CLOSE is only posted, so the exit is awaited here, for 10 seconds at most; a process
        // still running then is terminated.
        if (WaitForSingleObject(FProcessus.hProcess, 10000) != WAIT_OBJECT_0) {
            TerminateProcess(FProcessus.hProcess, 1);
        }
        CloseHandle(FProcessus.hThread);
        CloseHandle(FProcessus.hProcess);
    }
    bool Lance() const { return FLance; }
    // Polls, since the window appears some time after CreateProcessW returns: 300 tries 100 ms
    // apart, about 30 seconds, then null.
    HWND Fenetre() const {
        for (int essai = 0; essai < 300; ++essai) {
            if (HWND fenetre = FenetreDe(FProcessus.dwProcessId)) {
                return fenetre;
            }
            Sleep(100);
        }
        return nullptr;
    }

private:
    bool FLance = false;
    // The process handle stays open until the destructor, which keeps Windows from reusing the
    // process id that FenetreDe searches by.
    PROCESS_INFORMATION FProcessus{};
};

} // namespace

TEST(UiAutomation, LesControlesSontVusDUnAutreProgramme) {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    IUIAutomation* uia = nullptr;
    ASSERT_EQ(CoCreateInstance(__uuidof(CUIAutomation), nullptr, CLSCTX_INPROC_SERVER,
                               __uuidof(IUIAutomation), reinterpret_cast<void**>(&uia)),
              S_OK);
    // A local object, so a failed ASSERT, which returns from the test, still ends the program.
    Programme programme;
    ASSERT_TRUE(programme.Lance()) << "CreateProcessW : erreur " << GetLastError();
    const HWND fenetre = programme.Fenetre();
    ASSERT_NE(fenetre, nullptr);

    IUIAutomationElement* racine = nullptr;
    ASSERT_EQ(uia->ElementFromHandle(fenetre, &racine), S_OK);
    EXPECT_EQ(Lire(racine).type, UIA_WindowControlTypeId);
    IUIAutomationCondition* tout = nullptr;
    ASSERT_EQ(uia->CreateTrueCondition(&tout), S_OK);
    IUIAutomationElementArray* descendants = nullptr;
    // Descendants leave out the root itself, whose type is checked separately above.
    ASSERT_EQ(racine->FindAll(TreeScope_Descendants, tout, &descendants), S_OK);
    int nombre = 0;
    descendants->get_Length(&nombre);
    std::vector<Element> vus;
    for (int i = 0; i < nombre; ++i) {
        IUIAutomationElement* element = nullptr;
        if (SUCCEEDED(descendants->GetElement(i, &element))) {
            vus.push_back(Lire(element));
            element->Release();
        }
    }

    // The controls of the office employee's form, as the window opens.
    const Element attendus[] = {
        {L"Gestion des Filiales", UIA_GroupControlTypeId},
        {L"Filiales", UIA_ListControlTypeId},
        {L"Ajouter filiale", UIA_ButtonControlTypeId},
        {L"Supprimer filiale", UIA_ButtonControlTypeId},
        {L"Localisation", UIA_EditControlTypeId},
        {L"Taux ancienneté", UIA_EditControlTypeId},
        {L"Employés", UIA_ListControlTypeId},
        {L"Suppression", UIA_ButtonControlTypeId},
        {L"Ajout", UIA_ButtonControlTypeId},
        {L"Type", UIA_GroupControlTypeId},
        {L"Bureau", UIA_RadioButtonControlTypeId},
        {L"Cadre", UIA_RadioButtonControlTypeId},
        {L"Commercial", UIA_RadioButtonControlTypeId},
        {L"Nom", UIA_EditControlTypeId},
        {L"Salaire base", UIA_EditControlTypeId},
        {L"Ancienneté", UIA_EditControlTypeId},
        {L"", UIA_StatusBarControlTypeId},
    };
    // Only presence counts: order, duplicates and extra elements are ignored, but name and type
    // must match on the same element. EXPECT lets one run report every missing control.
    for (const Element& attendu : attendus) {
        bool trouve = false;
        for (const Element& vu : vus) {
            trouve = trouve || (vu.nom == attendu.nom && vu.type == attendu.type);
        }
        EXPECT_TRUE(trouve) << "absent : type " << attendu.type << ", " << Utf8(attendu.nom);
    }
    descendants->Release();
    tout->Release();
    racine->Release();
    uia->Release();
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already removed its own options from argv, so 2 means the test's name and
    // the path.
    if (argc != 2) {
        std::fprintf(stderr, "usage : tests_uia_windows PROGRAMME.exe\n");
        return 2;
    }
    gProgramme = std::wstring(argv[1], argv[1] + std::strlen(argv[1]));
    return RUN_ALL_TESTS();
}
