/*
 * Runs the test service as a child process over a temporary copy of the seeded data and measures
 * what loading its answers costs this process. Construction copies the data, overwrites the given
 * files and starts the child, whose printed address becomes the base of the URLs that clientAt
 * builds. signedInAt keeps one such service per key and points the shared session at it.
 * seededAnswer, withListsOf and jsonText chain together to make a long body out of a seeded one.
 * LoadMeasure joins a timer-driven stall watch to the kernel's resident-size figures and holds the
 * maxima in static fields until report writes and clears them.
 */
#include "LongAnswerService.h"

#include "API/ProfileAPI.h"
#include "Lib/SessionCache.h"
#include "TestServiceExecutable.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/SeededSession.h"

#include "platform/foundation/RunLoop.h"
#include "platform/objectdb/Database.h"
#include "platform/ui/Animation.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <map>

using namespace ferrolin;

namespace longanswer {

namespace {

void writeFile(const std::filesystem::path& path, const QByteArray& body) {
    if (body.size() > ZRAPIClient::maximumAnswerBytes)
        qFatal("%s is longer than the client reads", path.c_str());
    QFile file(QString::fromStdString(path.string()));
    // Truncating matters when the new body is shorter than the seeded one, whose tail would
    // otherwise remain. A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(body) != body.size())
        qFatal("%s cannot be written", path.c_str());
}

/// A field of /proc/self/status in MiB ("VmRSS", "VmHWM").
double statusMiB(const QByteArray& field) {
    QFile status(u"/proc/self/status"_qs);
    if (!status.open(QIODevice::ReadOnly))
        qFatal("no /proc/self/status");
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The colon keeps a field from matching a longer name that starts the same way. A line
        // "VmRSS: 204800 kB" is cut to "204800", and dividing the kB by 1024 gives 200.
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').front().toDouble() / 1024;
    }
    qFatal("no %s in /proc/self/status", field.constData());
}

} // namespace

LongAnswerService::LongAnswerService(const std::vector<ServedFile>& files) {
    namespace fs = std::filesystem;
    fs::copy(buildpaths::testServiceDataDir, folder_.path().toStdString(),
             fs::copy_options::recursive);
    // The replacements go in after the copy, so they win over the seeded files. QFile makes no
    // folders, so each path's folder must already be in the seeded data.
    for (const auto& [path, body] : files)
        writeFile(fs::path(folder_.path().toStdString()) / path, body);
    start(0);
}

void LongAnswerService::start(int port) {
    // An empty name ends the redirection to the null device that an earlier start left behind;
    // without this a restart would have no output to read the address from.
    process_.setStandardOutputFile(QString());
    process_.start(QString::fromUtf8(buildpaths::testServiceExecutable),
                   {u"--port"_qs, QString::number(port), u"--data"_qs, folder_.path()});
    static const QRegularExpression listening(u"listening on (http://\\S+)"_qs);
    QByteArray said;
    // All output is kept, so the words before the address may be split between two reads, and a
    // start that fails can print what the child said.
    if (!foundation::RunLoop::runUntil(
            [&] {
                said += process_.readAllStandardOutput();
                const auto match = listening.match(QString::fromUtf8(said));
                if (match.hasMatch())
                    baseUrl_ = match.captured(1);
                return match.hasMatch();
            },
            10000))
        qFatal("the test service did not start: %s", said.constData());
    // Its request log is not read again.
    process_.setStandardOutputFile(QProcess::nullDevice());
}

void LongAnswerService::serve(const std::vector<ServedFile>& files) {
    // The old process has to end first: it holds the port that the new one asks for, and a
    // QProcess that is still running cannot be started again.
    process_.terminate();
    process_.waitForFinished(5000);
    for (const auto& [path, body] : files)
        writeFile(std::filesystem::path(folder_.path().toStdString()) / path, body);
    // The port comes from the address printed by the previous start, so clients made before this
    // call still point at the right place.
    start(QUrl(baseUrl_).port());
}

// A child that outlasts the wait is killed by the destructor of process_. folder_ is declared
// before process_, so it is removed after the child is gone.
LongAnswerService::~LongAnswerService() {
    process_.terminate();
    process_.waitForFinished(5000);
}

// A missing file gives 0, not an error.
qint64 LongAnswerService::answerBytes(const char* path) const {
    return QFileInfo(folder_.path() + u'/' + QString::fromLatin1(path)).size();
}

// The path is simply appended to the address, so it must begin with a slash, as "/api/v2" does.
std::shared_ptr<ZRAPIClient> LongAnswerService::clientAt(const QString& path) const {
    return std::make_shared<ZRAPIClient>(QUrl(baseUrl_ + path), std::nullopt,
                                         std::weak_ptr<Tracker>(), nullptr);
}

LongAnswerService& signedInAt(const QString& key,
                              const std::function<std::vector<ServedFile>()>& files) {
    static testservice::TestService idle; // the environment names a service; none is asked
    static QTemporaryDir root;
    // The lambda runs on the first call only. idle and root are declared above it because it uses
    // them, and statics are destroyed in reverse order, so they also outlive the services and the
    // store below.
    static const bool environment = [] {
        ui::setAnimationsCompleteImmediately(true);
        return testsupport::setUpAppTestEnvironment(root.path(), idle);
    }();
    if (!environment)
        qFatal("no app environment");
    // The app keeps its store open while it runs; closed, every look-up would open it again.
    static const std::shared_ptr<objectdb::Database> store = objectdb::Database::open();
    static std::map<QString, std::unique_ptr<LongAnswerService>> services;
    // A new key gets a null entry, and only then is files() called; a later call with the same key
    // ignores its files. The map holds pointers that are not replaced, so the returned reference
    // stays valid.
    auto& service = services[key];
    if (!service)
        service = std::make_unique<LongAnswerService>(files());
    SessionCache& session = SessionCache::sharedInstance();
    // The session is shared by the services of all keys, so each call fills it again before asking
    // this key's service for the profile.
    session.setSessionId(u"s-1"_qs);
    session.setProgram(testsupport::seededProgram(idle, 101));
    session.setAssistantBootstrap(std::nullopt);
    session.setProgramMembership(testsupport::seededMembership());
    // The outer optional tells whether the callback ran, the inner one whether it brought an
    // error: success is a set outer value holding an empty inner one. The callback writes to this
    // local, so the function waits for it or ends the process.
    std::optional<std::optional<ZRAPIError>> fetched;
    ProfileAPI profiles(service->clientAt(u"/api/v2"_qs), session);
    profiles.getProfile(
        5, [&](const auto&, const std::optional<ZRAPIError>& error) { fetched = error; });
    if (!foundation::RunLoop::runUntil([&] { return fetched.has_value(); }, 10000) ||
        !session.profile())
        qFatal("no profile: %s", fetched && *fetched ? qPrintable((*fetched)->title()) : "");
    return *service;
}

// Reads the original seeded folder, not a service's copy, so replaced files do not show here. Text
// that does not parse gives a null document, which is neither object nor array and ends in the
// last qFatal.
QJsonValue seededAnswer(const char* path) {
    QFile file(QString::fromUtf8(buildpaths::testServiceDataDir) + u'/' +
               QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no seeded %s", path);
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (document.isObject())
        return document.object();
    if (document.isArray())
        return document.array();
    qFatal("the seeded %s is no JSON object or array", path);
}

// Recurses through objects and stops at the first list, so the result grows in proportion to count
// and not to a power of it. With count 3, {"feed":[a,b],"n":1} becomes {"feed":[a,a,a],"n":1}.
QJsonValue withListsOf(const QJsonValue& value, int count) {
    if (value.isArray()) {
        const QJsonArray list = value.toArray();
        QJsonArray repeated;
        for (int index = 0; !list.isEmpty() && index < count; ++index)
            repeated.append(list.first());
        return repeated;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto field = object.begin(); field != object.end(); ++field)
            *field = withListsOf(*field, count);
        return object;
    }
    return value;
}

// Anything but an array is taken as an object, so a bare number or string would come out as {}.
QByteArray jsonText(const QJsonValue& value) {
    return (value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject()))
        .toJson(QJsonDocument::Compact);
}

MainThreadStallWatch::MainThreadStallWatch() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(2);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    // The clock starts before the timer because last_ is 0, which stands for the clock's start in
    // the first tick.
    clock_.start();
    timer_.start();
}

double MainThreadStallWatch::longestMs() {
    // Counts the gap still open since the last timeout; a stall that runs right up to this call
    // would be missed otherwise.
    tick();
    return double(longest_) / 1e6;
}

// The gap includes the timer's own interval, so an idle thread reads about 2 ms, not 0. Ticks at
// 2, 4 and 50 ms give gaps of 2, 2 and 46, and 46 is kept.
void MainThreadStallWatch::tick() {
    const qint64 now = clock_.nsecsElapsed();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
}

namespace {

/// Trims the heap and sets the peak resident size back to the present one; the resident size.
double resetPeakMiB() {
    // Gives freed heap pages back to the kernel first. Left resident, they would raise the
    // starting size and hide growth that reuses them.
    malloc_trim(0);
    QFile clearRefs(u"/proc/self/clear_refs"_qs);
    // "5" sets the peak resident size back to the present one.
    if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1)
        qFatal("the peak resident size cannot be reset");
    // QFile buffers the write, so closing is what sends it to the kernel, before the resident size
    // is read.
    clearRefs.close();
    return statusMiB("VmRSS");
}

} // namespace

// The reset runs before the watch starts: the heap's trim is the measure's own work, not the
// screen's.
LoadMeasure::LoadMeasure() : startMiB_(resetPeakMiB()) {}

void LoadMeasure::finish() {
    // The stall is read before /proc is parsed, so that work is not counted in it. A start of 180
    // MiB and a peak of 230 give a growth of 50; the static maxima keep the worst iteration.
    longestStallMs_ = std::max(longestStallMs_, watch_.longestMs());
    const double peak = statusMiB("VmHWM");
    peakMiB_ = std::max(peakMiB_, peak);
    growthMiB_ = std::max(growthMiB_, peak - startMiB_);
}

void LoadMeasure::report(benchmark::State& state, double answerBytes) {
    state.counters["stall_ms"] = longestStallMs_;
    state.counters["peak_MiB"] = peakMiB_;
    state.counters["growth_MiB"] = growthMiB_;
    state.counters["answer_MiB"] = answerBytes / 1024 / 1024;
    // Cleared so that the next benchmark in the same process does not inherit these maxima.
    longestStallMs_ = peakMiB_ = growthMiB_ = 0;
}

} // namespace longanswer
