// The text that identifies the app, the member and the device in a feedback mail, and the
// version text of the settings screen's about entry.
//
// Both are worked out on every use, so a sign-in, sign-out or program switch shows in the very
// next mail of the same process.
#pragma once

#include <QString>
#include <QStringList>

namespace ferrolin {

class SessionCache;

class FeedbackInfo {
public:
    FeedbackInfo() = delete;

    /// "Version <version> (<build>)" in the member's language. The bundle must name both; a
    /// build without them stops the program.
    static QString buildVersion();
    /// The lines of the shared session's feedback mail; see the overload.
    static QStringList infoLines();
    /// Four lines: four line breaks then the app name and the version; the bundle identifier;
    /// the program's name and "(<program id>, <member id>)"; the device's system name, system
    /// version and model. One empty line when the app name, the bundle identifier, the program
    /// or the membership is missing.
    static QStringList infoLines(const SessionCache& session);
};

} // namespace ferrolin
