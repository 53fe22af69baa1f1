/*
 * Brings each biometric test to the same start and lets it act as the member and look at what a
 * flow left behind. SetUp resets state that outlives a test: the scripted reader, the lock-out, a
 * persisted flag, the session and the mark in the analytics queue. A test then starts a flow, taps
 * its alerts through the window, and reads events from the queue file and requests from the test
 * service. Events and alerts can come in late, so a test waits for them before it compares.
 */
#include "tests/shell/BiometricFixture.h"

#include "Lib/Persister.h"
#include "Lib/SessionCache.h"
#include "Modules/Biometric/BiometricModuleController.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/auth/FingerprintLockout.h"
#include "platform/foundation/FileLocations.h"
#include "platform/ui/Window.h"
#include "tests/support/Tap.h"

#include <QFile>
#include <QJsonDocument>

namespace shelltest {

namespace {

QList<QByteArray> queuedAnalyticsLines() {
    QFile queue(foundation::FileLocations::caches() + u"/analytics/queue.jsonl"_qs);
    if (!queue.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = queue.readAll().split('\n');
    // Text that ends in a newline splits into an empty last part: two events give three parts.
    // Counted, it would push the mark one too far and hide the next event.
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

void BiometricTest::SetUp() {
    ShellTest::SetUp();
    ASSERT_TRUE(reader().isStarted());
    settingsPrograms = std::make_unique<testsupport::SettingsProgramStandIn>();
    scriptReader(u"verify-match"_qs);
    reader().clearCalls();
    auth::FingerprintLockout::shared().reset();
    ferrolin::Persister::shared().setBool(
        false,
        QString::fromLatin1(
            ferrolin::BiometricModuleController::Constants::biometricConfigLaunchedInAppKey));
    ferrolin::SessionCache& session = ferrolin::SessionCache::sharedInstance();
    session.setSessionId(u"s-1"_qs);
    session.setProgram(seededProgram(101));
    session.setProgramIdsWithBiometricsConfigured({});
    session.setProgramIdsWithBiometricsDenied({});
    session.setSsoSession(false);
    markEvents();
    // A toast of an earlier test in this program would hold back this test's toasts.
    EXPECT_TRUE(
        waitFor([] { return !ferrolin::ZRStatusAlertController::shared().floatingAnimating(); }));
}

void BiometricTest::markEvents() {
    // The queue is not emptied; its length now is the index where biometricEvents starts, which
    // holds only while lines are added at the end and none are taken away.
    queuedLinesAtStart_ = queuedAnalyticsLines().size();
}

void BiometricTest::TearDown() {
    ShellTest::TearDown();
    settingsPrograms.reset();
    // Later tests of the same program find no reader, as on a machine without one.
    Script absent;
    absent.present = false;
    reader().setScript(absent);
}

void BiometricTest::scriptReader(const QString& result) {
    // A fresh Script also undoes an absent reader or an empty finger list set before.
    Script script;
    script.laterResult = result;
    reader().setScript(script);
}

ui::AlertController* BiometricTest::waitForAlert(const QString& title) {
    ui::AlertController* found = nullptr;
    EXPECT_TRUE(waitFor([&] {
        ui::ViewController* top =
            ui::ViewController::topMostVisible(delegate->window()->rootViewController());
        auto* alert = dynamic_cast<ui::AlertController*>(top);
        // The result is set anew at each poll, so a timeout leaves null. An alert on its way out
        // is passed over, or a tap could go to the old one when the next has the same title.
        found = alert && alert->title() == title && !alert->isBeingDismissed() ? alert : nullptr;
        return found != nullptr;
    }));
    return found;
}

bool BiometricTest::answerAlert(const QString& title, const QString& action) {
    ui::AlertController* alert = waitForAlert(title);
    if (!alert)
        return false;
    for (const auto& candidate : alert->actions()) {
        if (candidate->title() == action) {
            // Leaving at once matters, as the tap may dismiss the alert whose actions are being
            // walked. True means tapped, not that the flow has moved on.
            testsupport::tap(*delegate->window(), *alert->buttonFor(candidate.get()));
            return true;
        }
    }
    return false;
}

QStringList BiometricTest::actionTitles(const ui::AlertController& alert) {
    QStringList titles;
    for (const auto& action : alert.actions())
        titles << action->title();
    return titles;
}

QList<std::pair<QString, QJsonObject>> BiometricTest::biometricEvents() const {
    QList<std::pair<QString, QJsonObject>> events;
    const QList<QByteArray> lines = queuedAnalyticsLines();
    for (qsizetype index = queuedLinesAtStart_; index < lines.size(); ++index) {
        const QJsonObject message = QJsonDocument::fromJson(lines[index]).object();
        const QString event = message.value(u"event"_qs).toString();
        // Dropping four characters turns iOS:BiometricPrompt:no into BiometricPrompt:no. A line
        // that is not valid JSON gives an empty name and is left out here.
        if (event.contains(u"Biometric"_qs))
            events.append({event.mid(4), message.value(u"properties"_qs).toObject()});
    }
    return events;
}

QStringList BiometricTest::biometricEventNames() const {
    QStringList names;
    for (const auto& [name, properties] : biometricEvents())
        names << name;
    return names;
}

bool BiometricTest::waitForEvents(int count) const {
    // More events than asked for also pass, so callers compare the names or their counts
    // afterwards.
    return waitFor([&] { return biometricEvents().size() >= count; });
}

QList<QJsonObject> BiometricTest::protectionRequests() {
    QList<QJsonObject> bodies;
    for (const testservice::RecordedRequest& request :
         service().requestsTo("PUT", "/api/v2/sessions"))
        bodies << QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
    return bodies;
}

} // namespace shelltest
