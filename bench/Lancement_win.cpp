// The probe's instant comes back through an anonymous pipe whose inherited
// write handle GE_SONDE_HANDLE names in the started program. The variables
// are passed in the new process's own environment block: Wine drops QT_
// variables only from the Unix environment it starts from.
#include "Lancement.h"

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::wstring Large(const std::string& texte) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, texte.c_str(), -1, nullptr, 0);
    std::wstring large(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
    if (n > 1) {
        MultiByteToWideChar(CP_UTF8, 0, texte.c_str(), -1, large.data(), n);
    }
    return large;
}

bool CommencePar(const wchar_t* variable, const wchar_t* nom) {
    return _wcsnicmp(variable, nom, wcslen(nom)) == 0;
}

} // namespace

long long MesurerPremiereImage(const char* programme, const char* dossierPlugins) {
    SECURITY_ATTRIBUTES heritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE lecture = nullptr;
    HANDLE ecriture = nullptr;
    if (!CreatePipe(&lecture, &ecriture, &heritable, 0)) {
        return -1;
    }
    // Only the write end is the child's.
    SetHandleInformation(lecture, HANDLE_FLAG_INHERIT, 0);

    // This process's environment, sorted as Windows keeps it, with the
    // probe's three variables in place of any it has.
    std::vector<std::wstring> variables;
    wchar_t* bloc = GetEnvironmentStringsW();
    for (const wchar_t* v = bloc; *v != L'\0'; v += wcslen(v) + 1) {
        if (!CommencePar(v, L"GE_SONDE_HANDLE=") && !CommencePar(v, L"QT_PLUGIN_PATH=") &&
            !CommencePar(v, L"QT_QPA_GENERIC_PLUGINS=")) {
            variables.emplace_back(v);
        }
    }
    FreeEnvironmentStringsW(bloc);
    variables.push_back(L"GE_SONDE_HANDLE=" +
                        std::to_wstring(reinterpret_cast<std::uintptr_t>(ecriture)));
    variables.push_back(L"QT_PLUGIN_PATH=" + Large(dossierPlugins));
    variables.push_back(L"QT_QPA_GENERIC_PLUGINS=sondeaffichage");
    std::wstring environnement;
    for (const std::wstring& variable : variables) {
        environnement += variable;
        environnement += L'\0';
    }
    environnement += L'\0';

    // What the program prints goes nowhere, as on Linux its standard output:
    // under Wine, Qt warns at every start of calls Wine does not implement.
    HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &heritable,
                             OPEN_EXISTING, 0, nullptr);
    std::wstring ligneCommande = L"\"" + Large(programme) + L"\"";
    STARTUPINFOW demarrage{};
    demarrage.cb = sizeof demarrage;
    demarrage.dwFlags = STARTF_USESTDHANDLES;
    demarrage.hStdInput = nullptr;
    demarrage.hStdOutput = nul;
    demarrage.hStdError = nul;
    PROCESS_INFORMATION processus{};
    const long long debut = InstantNs();
    const BOOL lance = CreateProcessW(nullptr, ligneCommande.data(), nullptr, nullptr, TRUE,
                                      CREATE_UNICODE_ENVIRONMENT, environnement.data(), nullptr,
                                      &demarrage, &processus);
    CloseHandle(ecriture);
    CloseHandle(nul);
    if (!lance) {
        CloseHandle(lecture);
        return -1;
    }
    char ligne[64] = {};
    DWORD lu = 0;
    while (lu < sizeof ligne - 1) {
        DWORD n = 0;
        if (!ReadFile(lecture, ligne + lu, sizeof ligne - 1 - lu, &n, nullptr) || n == 0) {
            break;
        }
        lu += n;
    }
    CloseHandle(lecture);
    WaitForSingleObject(processus.hProcess, INFINITE);
    CloseHandle(processus.hProcess);
    CloseHandle(processus.hThread);
    if (lu == 0) {
        return -1;
    }
    return std::atoll(ligne) - debut;
}

void DefinirVariable(const char* nom, const char* valeur) {
    SetEnvironmentVariableW(Large(nom).c_str(), Large(valeur).c_str());
    _putenv_s(nom, valeur);
}
