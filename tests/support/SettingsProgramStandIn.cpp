/*
 * Swaps PATH for one temporary folder and writes shell scripts into it that append to a shared
 * file, which runs() reads back.
 */
#include "tests/support/SettingsProgramStandIn.h"

#include <QFile>

namespace testsupport {

SettingsProgramStandIn::SettingsProgramStandIn() : savedPath_(qgetenv("PATH")) {
    qputenv("PATH", QFile::encodeName(folder_.path()));
}

SettingsProgramStandIn::~SettingsProgramStandIn() {
    qputenv("PATH", savedPath_);
}

void SettingsProgramStandIn::install(const QString& program) {
    // Only the shell's own commands: PATH holds nothing else.
    const QString record = folder_.filePath(u"runs"_qs);
    QFile script(folder_.filePath(program));
    if (!script.open(QIODevice::WriteOnly))
        return;
    script.write(QStringLiteral("#!/bin/sh\n"
                                "line=\"${0##*/}\"\n"
                                "for argument in \"$@\"; do line=\"$line $argument\"; done\n"
                                "printf '%s\\n' \"$line\" >> '%1'\n")
                     .arg(record)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList SettingsProgramStandIn::runs() const {
    QFile record(folder_.filePath(u"runs"_qs));
    // The first run creates the record, so before it there is nothing to open and the list is
    // empty.
    if (!record.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(record.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace testsupport
