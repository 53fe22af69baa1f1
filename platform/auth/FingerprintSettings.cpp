#include "platform/auth/FingerprintSettings.h"

#include "platform/auth/AuthLog.h"

#include <QProcess>
#include <QStandardPaths>

namespace auth {

namespace {

struct Candidate {
    const char* desktop; // as XDG_CURRENT_DESKTOP names it
    const char* program;
    const char* argument; // the panel where fingerprints are enrolled
};

// Plasma 5 names its program systemsettings5, Plasma 6 systemsettings.
constexpr Candidate candidates[] = {
    {"GNOME", "gnome-control-center", "users"},
    {"KDE", "systemsettings", "kcm_users"},
    {"KDE", "systemsettings5", "kcm_users"},
};

} // namespace

std::optional<FingerprintSettings::Program> FingerprintSettings::find() {
    const QStringList desktops =
        QString::fromLocal8Bit(qgetenv("XDG_CURRENT_DESKTOP")).split(u':', Qt::SkipEmptyParts);
    std::optional<Program> found;
    for (const Candidate& candidate : candidates) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(candidate.program));
        if (path.isEmpty())
            continue;
        const Program program{path, {QString::fromLatin1(candidate.argument)}};
        if (desktops.contains(QLatin1String(candidate.desktop), Qt::CaseInsensitive))
            return program;
        if (!found)
            found = program;
    }
    return found;
}

bool FingerprintSettings::open() {
    const std::optional<Program> program = find();
    if (!program)
        return false;
    QProcess process;
    process.setProgram(program->path);
    process.setArguments(program->arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (process.startDetached())
        return true;
    qCWarning(authLog, "The desktop's settings program could not start");
    return false;
}

} // namespace auth
