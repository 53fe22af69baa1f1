// The desktop's settings programs as a test sets them: while this object lives, PATH is one
// folder of its own, which holds none (the desktop has no settings program) until `install`
// writes a stand-in there under a program's name: a script that records each run.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

class SettingsProgramStandIn {
public:
    SettingsProgramStandIn();
    ~SettingsProgramStandIn();
    SettingsProgramStandIn(const SettingsProgramStandIn&) = delete;
    SettingsProgramStandIn& operator=(const SettingsProgramStandIn&) = delete;

    /// Puts the stand-in on PATH as `program` ("gnome-control-center", "systemsettings").
    void install(const QString& program);
    /// Each run so far: the name it ran as, then its arguments, separated by spaces.
    QStringList runs() const;

private:
    QTemporaryDir folder_;
    QByteArray savedPath_;
};

} // namespace testsupport
