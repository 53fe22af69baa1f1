// The desktop's page where a member enrolls a fingerprint: the users panel of the desktop's
// settings program (GNOME's or KDE's), where the platform would open its own settings.
//
// The program is looked up on PATH each time it is asked for, so one installed meanwhile
// counts; where several are installed, the running desktop's (XDG_CURRENT_DESKTOP) comes first.
// It starts as a fixed program with fixed arguments, with no shell, its output kept off the
// app's terminal, and runs on after the app.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace auth {

class FingerprintSettings {
public:
    struct Program {
        QString path; // where it was found on PATH
        QStringList arguments;
    };

    /// The settings program to open, or none when the desktop has none installed.
    static std::optional<Program> find();
    /// Opens the page; false when there is none, or its program could not start.
    static bool open();
};

} // namespace auth
