// What the biometric tests share: a member of program 101 (which allows biometric unlock),
// the scripted fingerprint reader on its private bus, a desktop without a settings program
// unless the test installs one, and ways to find and answer the alerts that the flows present,
// and to read the flows' analytics events.
#pragma once

#include "tests/shell/ShellEnvironment.h"
#include "tests/support/FingerprintStandIn.h"
#include "tests/support/SettingsProgramStandIn.h"

#include "platform/ui/AlertController.h"

#include <QJsonObject>

#include <memory>

namespace shelltest {

class BiometricTest : public ShellTest {
protected:
    using Script = testsupport::FingerprintStandIn::Script;

    void SetUp() override;
    void TearDown() override;

    static testsupport::FingerprintStandIn& reader() {
        return testsupport::FingerprintStandIn::shared();
    }
    /// A reader with an enrolled finger whose every verification gets `result` ("" for none).
    static void scriptReader(const QString& result);

    /// The alert on top of the window once it shows `title` (at most 10 s), else none.
    ui::AlertController* waitForAlert(const QString& title);
    /// Taps the action titled `action` of the alert titled `title`; false when there is none.
    bool answerAlert(const QString& title, const QString& action);
    /// The titles of the actions of `alert`.
    static QStringList actionTitles(const ui::AlertController& alert);

    /// The flows' events queued since the test began ("iOS:" removed), with their properties.
    QList<std::pair<QString, QJsonObject>> biometricEvents() const;
    QStringList biometricEventNames() const;
    /// Counts only events queued from now on.
    void markEvents();
    /// Waits until `count` biometric events are queued.
    bool waitForEvents(int count) const;
    /// The bodies of the PUT "sessions" requests so far.
    static QList<QJsonObject> protectionRequests();

    qsizetype queuedLinesAtStart_ = 0;
    std::unique_ptr<testsupport::SettingsProgramStandIn> settingsPrograms;
};

} // namespace shelltest
