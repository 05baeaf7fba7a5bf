; The program's Windows installer: a per-user installation that asks for no
; administrator, under %LOCALAPPDATA%\Programs, with its Start menu entry and
; its entry in the installed programs list; silent with /S, as is its
; uninstaller, which removes exactly what was installed.
;   makensis -DPRODUIT=Produit.nsh -DFICHIERS=fichiers.nsh
;            -DSUPPRESSIONS=suppressions.nsh -DSORTIE=installeur.exe installeur.nsi
; FICHIERS holds the File commands of every installed file, SUPPRESSIONS the
; Delete and RMDir commands that undo them (scripts/package-windows.sh writes
; both from the installed tree).

Unicode true
; A 32-bit installer writes to the 32-bit views of the registry and the
; program folders of a 64-bit system: this one is a 64-bit program.
Target amd64-unicode
!include "${PRODUIT}"
!include "MUI2.nsh"
!include "FileFunc.nsh"

!define PROGRAMME "gestion-entreprise.exe"
!define DESINSTALLATEUR "desinstaller.exe"
!define CLE_DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\${ID_APPLICATION}"
!define RACCOURCI "$SMPROGRAMS\${NOM_PRODUIT}.lnk"

Name "${NOM_PRODUIT}"
OutFile "${SORTIE}"
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS all
SetCompressor /SOLID lzma
InstallDir "$LOCALAPPDATA\Programs\${NOM_PRODUIT}"
InstallDirRegKey HKCU "${CLE_DESINSTALLATION}" "InstallLocation"
; The build machine's clock stays out of the installer.
SetDateSave off

VIProductVersion "${VERSION_FICHIER}"
VIFileVersion "${VERSION_FICHIER}"
VIAddVersionKey /LANG=1036 "ProductName" "${NOM_PRODUIT}"
VIAddVersionKey /LANG=1036 "CompanyName" "${EDITEUR}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de ${NOM_PRODUIT}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAMME}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the one shown where the user's own is neither.
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "English"

LangString DescriptionRaccourci 1036 "Gérer les filiales et les employés d'une entreprise et leurs salaires"
LangString DescriptionRaccourci 1033 "Keep a company's subsidiaries and employees and their salaries"

Section
    SetShellVarContext current
    !include "${FICHIERS}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\${DESINSTALLATEUR}"
    CreateShortcut "${RACCOURCI}" "$INSTDIR\${PROGRAMME}" "" "$INSTDIR\${PROGRAMME}" 0 \
        SW_SHOWNORMAL "" "$(DescriptionRaccourci)"

    ; What the installed programs list shows and runs.
    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "DisplayName" "${NOM_PRODUIT}"
    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "Publisher" "${EDITEUR}"
    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "DisplayIcon" '"$INSTDIR\${PROGRAMME}",0'
    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "UninstallString" '"$INSTDIR\${DESINSTALLATEUR}"'
    WriteRegStr HKCU "${CLE_DESINSTALLATION}" "QuietUninstallString" '"$INSTDIR\${DESINSTALLATEUR}" /S'
    WriteRegDWORD HKCU "${CLE_DESINSTALLATION}" "NoModify" 1
    WriteRegDWORD HKCU "${CLE_DESINSTALLATION}" "NoRepair" 1
    ; In kibibytes, as the list expects.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${CLE_DESINSTALLATION}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "${RACCOURCI}"
    ; Only the files the installer put there: anything else the user keeps
    ; in the folder stays, and so does the folder then.
    !include "${SUPPRESSIONS}"
    Delete "$INSTDIR\${DESINSTALLATEUR}"
    RMDir "$INSTDIR"
    ; The per-user programs folder, when no other program is left in it.
    RMDir "$LOCALAPPDATA\Programs"
    DeleteRegKey HKCU "${CLE_DESINSTALLATION}"
SectionEnd
