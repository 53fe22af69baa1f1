// The executable ferrolin-test-service as a child process: its command line, and serving until
// it is told to stop.
#include "TestServiceExecutable.h"
#include "tools/test-service/TestService.h"

#include <QProcess>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// An exit code of -1 stands for a run that timed out, did not start or crashed. The tests expect
// 0, 1 or 2, so it cannot pass for any of them.
struct ServiceRun {
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

ServiceRun runService(const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromUtf8(buildpaths::testServiceExecutable), arguments);
    ServiceRun run;
    // This is also false when the program could not be started. The second wait after kill() lets
    // the process end before its QProcess is destroyed.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // exitCode() means nothing after a crash, so it is read after a normal exit only.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

TEST(TestServiceExecutableTest, RejectsBadCommandLines) {
    // The numbers fail in different ways: 70000 is above the highest port, 65535, and "80x" only
    // begins as a number. "--port=" has an empty value, which the following "0" must not fill.
    const std::vector<QStringList> badCommandLines = {
        {"--port", "abc"},
        {"--port", "70000"},
        {"--port", "-1"},
        {"--port", "80x"},
        {"--port=", "0"},
        {"--port"},
        {"--data"},
        {"--bogus"},
        {"--data", "/nonexistent/folder"},
        {"--data", buildpaths::testServiceDataDir, "extra"},
    };
    for (const QStringList& arguments : badCommandLines) {
        ServiceRun run = runService(arguments);
        // Exit code 2 is for a bad command line and 1 for a port that cannot be used. The usage
        // text goes to the error stream here, but to standard output when --help asks for it.
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.errors.contains("usage:")) << run.errors.data();
        EXPECT_TRUE(run.output.isEmpty()) << run.output.data();
    }

    ServiceRun help = runService({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.output.startsWith("usage:")) << help.output.data();
}

TEST(TestServiceExecutableTest, FailsOnATakenPort) {
    // This in-process service holds its port until the test ends, so the child is certain to find
    // it in use.
    testservice::TestService taken;
    ASSERT_GT(taken.start(), 0);
    ServiceRun run = runService({"--port", QString::number(taken.port())});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("cannot listen")) << run.errors.data();
}

TEST(TestServiceExecutableTest, ServesSeededDataUntilTerminated) {
    QProcess process;
    process.start(QString::fromUtf8(buildpaths::testServiceExecutable),
                  {"--port", "0", "--data", buildpaths::testServiceDataDir});
    // The first output is the sign that the service is ready. With port 0 the system picks a free
    // port, which only this line tells.
    ASSERT_TRUE(process.waitForReadyRead(30000)) << process.readAllStandardError().data();
    const QByteArray line = process.readLine().trimmed();
    const QByteArray prefix = "ferrolin-test-service listening on http://127.0.0.1:";
    ASSERT_TRUE(line.startsWith(prefix)) << line.data();
    bool isNumber = false;
    // Everything after the prefix has to be the number, since toInt() fails on trailing text.
    const int port = line.mid(prefix.size()).toInt(&isNumber);
    ASSERT_TRUE(isNumber && port > 0) << line.data();

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    ASSERT_TRUE(socket.waitForConnected(10000));
    // Without "Connection: close" an HTTP/1.1 connection stays open after the answer, as the end
    // of this test needs.
    socket.write("GET /health HTTP/1.1\r\nHost: localhost\r\n\r\n");
    QByteArray answer;
    while (!answer.contains("\r\n\r\n") && socket.waitForReadyRead(10000))
        answer += socket.readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.data();

    // The kept-alive connection must not hold the service up.
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(30000));
    // NormalExit shows that the program handled the request to end and left by itself, instead of
    // being killed by the signal.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().data();
}

} // namespace
