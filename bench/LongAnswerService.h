// The test service in a child process for the long-answer benchmarks, on a copy of its seeded
// data with some answers' files replaced (so the service's own buffers stay out of the measured
// process), and the measures those benchmarks take of the main thread and the process's memory.
#pragma once

#include "API/ZRAPIClient.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonValue>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace longanswer {

/// A file of the service's data (its path under the data folder) and the body it is to hold.
using ServedFile = std::pair<const char*, QByteArray>;

class LongAnswerService {
public:
    explicit LongAnswerService(const std::vector<ServedFile>& files);
    ~LongAnswerService();
    LongAnswerService(const LongAnswerService&) = delete;
    LongAnswerService& operator=(const LongAnswerService&) = delete;

    const QString& baseUrl() const { return baseUrl_; }
    /// The size of the served file at `path` (under the data folder).
    qint64 answerBytes(const char* path) const;
    std::shared_ptr<ferrolin::ZRAPIClient> clientAt(const QString& path) const;
    /// Serves `files` in place of what it served at their paths, at the same address: the
    /// service reads its files as it starts, so it is started again.
    void serve(const std::vector<ServedFile>& files);

private:
    /// Starts the service on `port` (0 for a free one) and waits until it listens.
    void start(int port);

    QTemporaryDir folder_;
    QProcess process_;
    QString baseUrl_;
};

/// The app's environment (made once), and the seeded member signed in against the service that
/// serves `files`, started once per `key` and kept for the run. The session holds no
/// assistant bootstrap.
LongAnswerService& signedInAt(const QString& key,
                              const std::function<std::vector<ServedFile>()>& files);

/// The seeded data's file at `path`, parsed.
QJsonValue seededAnswer(const char* path);
/// `value` with the first list met on each path through it holding its first element `count`
/// times (an empty list stays empty); the lists inside those elements stay as they are.
QJsonValue withListsOf(const QJsonValue& value, int count);
/// Compact JSON text of an object or an array.
QByteArray jsonText(const QJsonValue& value);

/// The longest time the main thread went without running a 2 ms timer, from start to now.
class MainThreadStallWatch {
public:
    MainThreadStallWatch();
    double longestMs();

private:
    void tick();
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

/// What an iteration measures: started before the screen opens, read once it has loaded. The
/// peak resident size is set back to the present one at the start.
class LoadMeasure {
public:
    LoadMeasure();
    void finish();
    /// The counters of the iterations since the last report: stall_ms (the longest), peak_MiB
    /// and growth_MiB (the largest), answer_MiB (of `answerBytes`).
    static void report(benchmark::State& state, double answerBytes);

private:
    static inline double longestStallMs_ = 0;
    static inline double peakMiB_ = 0;
    static inline double growthMiB_ = 0;
    // Set before the watch starts (members are made in this order).
    double startMiB_ = 0;
    MainThreadStallWatch watch_;
};

} // namespace longanswer
