; The Windows installer of Kelvaro: the program's folder (cmake/WindowsFolder.cmake)
; installed per machine in Program Files\Kelvaro (Windows asks an administrator
; to confirm) or, when the user chooses so or may not do more, for that user
; alone in the user's programs folder (%LOCALAPPDATA%\Programs\Kelvaro); a
; Start-menu entry "Kelvaro"; an uninstaller that Apps & features lists.
;
; It writes exactly the files of the program's folder and removes exactly
; those again (lists made by cmake/NsisFileLists.cmake), never a folder with
; what else is in it, and never the user's settings (%APPDATA%\Kelvaro). An
; install over an older version replaces the program's files in place.
;
; Silent: /S (with /AllUsers or /CurrentUser; an administrator's default is per
; machine). While Kelvaro or kelvaro-reading runs from the install folder the
; files cannot be replaced: the installer and the uninstaller ask the user to
; close it, and a silent run changes nothing and ends with exit code 3.
;
;   makensis -DVERSION=1.0 -DVERSION4=1.0.0.0 -DFOLDER=<program folder>
;            -DLISTS=<folder of install.nsh, uninstall.nsh> -DLICENCE=<licence text>
;            -DICON=<Kelvaro.ico> -DOUTFILE=<setup.exe> Kelvaro.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The files are dated when they are installed: the installer holds no dates of
; the machine that built it.
SetDateSave off
ManifestDPIAware true
ManifestSupportedOS all

!define PRODUCT "Kelvaro"
!define PUBLISHER "Ondrel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvaro"
; The exit code of a run that found Kelvaro running and changed nothing.
!define EXIT_RUNNING 3

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 Ondrel, GNU General Public License, version 3 or later"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_USE_PROGRAMFILES64
; An earlier install's mode and folder are the defaults of the next.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_LICENSEPAGE_TEXT_TOP "Kelvaro is free software under the GNU General Public License, version 3 or later."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The programs that lock their files while they run: a running program's file
; cannot be opened for writing.
!macro KELVARO_WAIT_UNTIL_CLOSED un
  Function ${un}WaitUntilClosed
    Push $0
    Push $1
    ${Do}
      StrCpy $1 ""
      ${If} ${FileExists} "$INSTDIR\Kelvaro.exe"
        ClearErrors
        FileOpen $0 "$INSTDIR\Kelvaro.exe" a
        ${If} ${Errors}
          StrCpy $1 "Kelvaro"
        ${Else}
          FileClose $0
        ${EndIf}
      ${EndIf}
      ${If} $1 == ""
      ${AndIf} ${FileExists} "$INSTDIR\kelvaro-reading.exe"
        ClearErrors
        FileOpen $0 "$INSTDIR\kelvaro-reading.exe" a
        ${If} ${Errors}
          StrCpy $1 "kelvaro-reading"
        ${Else}
          FileClose $0
        ${EndIf}
      ${EndIf}
      ${If} $1 == ""
        ${Break}
      ${EndIf}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "$1 is running from $INSTDIR.$\r$\n$\r$\nClose it, then choose Retry to go on." \
        /SD IDCANCEL IDRETRY retry
      SetErrorLevel ${EXIT_RUNNING}
      Quit
      retry:
    ${Loop}
    Pop $1
    Pop $0
  FunctionEnd
!macroend
!insertmacro KELVARO_WAIT_UNTIL_CLOSED ""
!insertmacro KELVARO_WAIT_UNTIL_CLOSED "un."

Function .onInit
  ; A folder named with /D= is the user's choice; the install mode's default
  ; folder is taken otherwise.
  StrCpy $0 $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Kelvaro" SectionProgram
  SectionIn RO
  Call WaitUntilClosed
  !include "${LISTS}/install.nsh"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  ; The shortcut starts the program in its own folder, which holds no data of
  ; its own: the data is read from "data" and the settings are the user's.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Kelvaro.exe" "" "$INSTDIR\Kelvaro.exe" 0
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Kelvaro.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KB, as Apps & features reads it.
  SectionGetSize ${SectionProgram} $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Call un.WaitUntilClosed
  !include "${LISTS}/uninstall.nsh"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  ; The entries are this folder's only: another install's stay.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
