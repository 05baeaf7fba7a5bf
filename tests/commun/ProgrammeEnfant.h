// Starts one of the project's own programs in a child process. A cross
// build's tests run under an emulator (qemu-user) that CTest puts in front of
// them, and a program it runs cannot start another of its architecture by
// itself (that takes the host's binfmt_misc registration, which a build
// cannot count on): the child then runs under the same emulator.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

inline void DemarrerProgrammeEnfant(QProcess& processus, const QString& programme,
                                    const QStringList& arguments) {
    const QString emulateur = QStringLiteral(GE_EMULATEUR);
    if (emulateur.isEmpty()) {
        processus.start(programme, arguments);
    } else {
        processus.start(emulateur, QStringList{programme} + arguments);
    }
}
