// The single running instance: requests over its local socket, what it drops, and taking over
// what an instance that died left behind.
#include "platform/net/SingleInstance.h"
#include "platform/net/InstanceRequest.h"
#include "tests/support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>

using net::InstanceRequest;
using net::SingleInstance;

namespace {

QByteArray framed(const QByteArray& payload) {
    QByteArray header(InstanceRequest::headerSize, '\0');
    qToBigEndian(quint32(payload.size()), header.data());
    return header + payload;
}

// Points the runtime folder at a fresh owner-only folder for one test.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before anything here can fail: TearDown runs even after a failed ASSERT in SetUp
        // and puts this value back.
        previousRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        ASSERT_TRUE(QFile::setPermissions(runtime_.path(),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", previousRuntime_); }

    // Sends `bytes` as a client would and returns the instance's one-byte answer ("" for none).
    QByteArray send(const QString& key, const QByteArray& bytes) {
        // The first byte or a disconnect ends the wait. Reading comes before the state check, so
        // an answer that arrives together with the disconnect is still returned. Whatever has
        // arrived by then is returned whole, so comparing with "R" or "A" also shows that no
        // further byte came with it.
        QLocalSocket socket;
        socket.connectToServer(SingleInstance::socketPath(key));
        EXPECT_TRUE(socket.waitForConnected(2000));
        socket.write(bytes);
        socket.flush();
        QByteArray answer;
        EXPECT_TRUE(waitFor([&] {
            answer += socket.readAll();
            return socket.state() == QLocalSocket::UnconnectedState || !answer.isEmpty();
        }));
        return answer;
    }

    // The outcome of a second start of `key` with `arguments`. It blocks while it waits for the
    // answer, so it runs on a thread of its own, while this one runs `meanwhile` and its loop.
    static SingleInstance::Outcome startAside(const QString& key, const QStringList& arguments,
                                              const std::function<void()>& meanwhile = {}) {
        // Starts as failed, so a result that was not written cannot pass for success.
        SingleInstance::Outcome outcome = SingleInstance::Outcome::failed;
        // The second instance is created, used and destroyed on this thread. The lambda holds
        // references to this function's locals, so the function must not return while the thread
        // runs.
        QThread* sender = QThread::create([&] {
            SingleInstance second(key);
            outcome = second.start(arguments);
        });
        sender->start();
        if (meanwhile)
            meanwhile();
        // A timeout here only records a failure. The wait() after it still blocks until the thread
        // has ended, which makes `outcome` readable, keeps the captured references valid and
        // allows the delete, since a QThread must not be deleted while it runs.
        EXPECT_TRUE(waitFor([&] { return sender->isFinished(); }));
        sender->wait();
        delete sender;
        return outcome;
    }

    // Removed with the fixture, which is destroyed after TearDown, so the variable no longer
    // points at the folder when it goes.
    QTemporaryDir runtime_;
    QByteArray previousRuntime_;
};

TEST(InstanceRequestTest, DecodesOnlyWellFormedRequests) {
    struct Case {
        const char* name;
        QByteArray payload;
        bool valid;
    };
    // The bad rows fail at different depths: the text, its encoding, the top-level type, the type
    // of `arguments`, and the type of one entry. In the last row a single number makes the whole
    // request invalid; its good neighbour is not salvaged. An empty list is valid, as a start
    // without arguments sends one.
    const Case cases[] = {
        {"arguments", R"({"arguments":["zr://a/b","--x"]})", true},
        {"no arguments", R"({"arguments":[]})", true},
        {"not JSON", "zr://a/b", false},
        {"malformed UTF-8", "{\"arguments\":[\"\xff\xfe\"]}", false},
        {"array at the top", R"(["zr://a/b"])", false},
        {"arguments not an array", R"({"arguments":"zr://a/b"})", false},
        {"an argument that is a number", R"({"arguments":["zr://a",3]})", false},
    };
    for (const Case& c : cases) {
        QString error;
        const auto arguments = InstanceRequest::decode(c.payload, &error);
        EXPECT_EQ(arguments.has_value(), c.valid) << c.name;
        // A decode that succeeds has to leave `error` empty, and one that fails has to fill it.
        EXPECT_EQ(error.isEmpty(), c.valid) << c.name;
        EXPECT_FALSE(error.contains(u"zr://"_qs)) << c.name; // never quotes the content
    }
    // The percent escape and the non-ASCII letter would show a round trip that unescapes or
    // re-encodes an argument.
    const QStringList sent{u"zr://northwind/feed/1?q=a%20b&t=\u00e9"_qs, u"--flag"_qs};
    const auto frame = InstanceRequest::encode(sent);
    ASSERT_TRUE(frame);
    EXPECT_EQ(InstanceRequest::payloadSize(frame->left(InstanceRequest::headerSize)),
              quint32(frame->size() - InstanceRequest::headerSize));
    // The caller may pass no error string.
    EXPECT_EQ(InstanceRequest::decode(frame->mid(InstanceRequest::headerSize), nullptr), sent);
    // An argument list that is too long yields no frame at all, rather than a shortened one.
    EXPECT_FALSE(InstanceRequest::encode({QString(70000, u'a')}));
}

TEST(InstanceRequestTest, TakesOnlyAbsoluteURLs) {
    const QList<QUrl> urls = InstanceRequest::urls(
        {u"zr://northwind/feed/1"_qs, u"/home/member/file.txt"_qs, u"--flag"_qs,
         u"https://example.com/a b"_qs, u"https://example.com/ok"_qs, u"relative/path"_qs});
    EXPECT_EQ(urls,
              (QList<QUrl>{QUrl(u"zr://northwind/feed/1"_qs), QUrl(u"https://example.com/ok"_qs)}));
}

// The name ends at the first `=`, so `--k=v=w` gives `k` and `v=w`, and `--empty=` gives an empty
// value. Dropped are an argument without `=`, one with a single dash, one with an empty name, one
// with a space in its name, and the URL.
TEST(InstanceRequestTest, TakesOptionsWithAValue) {
    const QList<std::pair<QString, QString>> options = InstanceRequest::options(
        {u"--push-payload={\"a\":1}"_qs, u"--flag"_qs, u"-x=1"_qs, u"--=1"_qs, u"--a b=1"_qs,
         u"--empty="_qs, u"zr://northwind/feed/1"_qs, u"--k=v=w"_qs});
    const QList<std::pair<QString, QString>> expected = {
        {u"push-payload"_qs, u"{\"a\":1}"_qs}, {u"empty"_qs, QString()}, {u"k"_qs, u"v=w"_qs}};
    EXPECT_EQ(options, expected);
}

TEST_F(SingleInstanceTest, RunningInstanceTakesRequestsAndDropsMalformedOnes) {
    SingleInstance instance(u"/container/one"_qs);
    ASSERT_EQ(instance.start({}), SingleInstance::Outcome::running)
        << instance.errorString().toStdString();
    // The socket file must grant neither group nor others reading or writing; masking leaves the
    // owner's bits out of the comparison.
    EXPECT_EQ(QFileInfo(SingleInstance::socketPath(u"/container/one"_qs)).permissions() &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());
    // Holds one entry per signal, so the test can tell one signal with several URLs from several
    // signals.
    QList<QList<QUrl>> opened;
    QObject::connect(&instance, &SingleInstance::urlsOpened,
                     [&](const QList<QUrl>& urls) { opened.append(urls); });

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Announces one byte more than the limit while only two bytes follow, so the refusal has to
    // come from the header alone, without waiting for the rest.
    QByteArray oversized(InstanceRequest::headerSize, '\0');
    qToBigEndian(quint32(InstanceRequest::maximumPayloadSize + 1), oversized.data());
    // The last row holds a complete, valid request followed by five more bytes: it is refused as a
    // whole and its URL must not open.
    const Case malformed[] = {
        {"not JSON", framed("zr://a/b")},
        {"malformed UTF-8", framed("{\"arguments\":[\"zr://\xff\"]}")},
        {"length over the limit", oversized + "{}"},
        {"zero length", framed("")},
        {"more than announced", framed(R"({"arguments":["zr://a/b"]})") + "extra"},
    };
    for (const Case& c : malformed)
        EXPECT_EQ(send(u"/container/one"_qs, c.bytes), "R") << c.name;
    EXPECT_TRUE(opened.isEmpty());

    // The instance still serves after every drop; only the URLs among the arguments open.
    QList<std::pair<QString, QString>> options;
    QObject::connect(&instance, &SingleInstance::optionReceived,
                     [&](const QString& name, const QString& value) {
                         options.append({name, value});
                     });
    // Each argument takes its own way: the URL goes to urlsOpened, the option to optionReceived as
    // `push-payload` with the value `{}`, and the plain text is ignored.
    const QByteArray good = *InstanceRequest::encode(
        {u"zr://northwind/feed/7"_qs, u"not a url"_qs, u"--push-payload={}"_qs});
    EXPECT_EQ(send(u"/container/one"_qs, good), "A");
    // The answer confirms receipt, not handling, so the signal may come later than the "A".
    EXPECT_TRUE(waitFor([&] { return !opened.isEmpty(); }));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QList<QUrl>{QUrl(u"zr://northwind/feed/7"_qs)});
    // Read without a wait of its own, so the option must have been delivered by the time the URLs
    // were.
    EXPECT_EQ(options, (QList<std::pair<QString, QString>>{{u"push-payload"_qs, u"{}"_qs}}));
}

TEST_F(SingleInstanceTest, SecondStartHandsOverAndOtherKeysNeverMeet) {
    SingleInstance running(u"/container/one"_qs);
    ASSERT_EQ(running.start({}), SingleInstance::Outcome::running);
    QList<QUrl> opened;
    QObject::connect(&running, &SingleInstance::urlsOpened,
                     [&](const QList<QUrl>& urls) { opened += urls; });

    EXPECT_EQ(startAside(u"/container/one"_qs, {u"zr://northwind/feed/9"_qs}),
              SingleInstance::Outcome::handedOver);
    EXPECT_TRUE(waitFor([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(u"zr://northwind/feed/9"_qs)});

    // Starts while the first instance is still alive in the same runtime folder. It becomes a
    // running instance itself, instead of handing its link to the other key's instance.
    SingleInstance other(u"/container/two"_qs);
    EXPECT_EQ(other.start({u"zr://harbor/feed/1"_qs}), SingleInstance::Outcome::running);
    EXPECT_NE(SingleInstance::socketPath(u"/container/one"_qs),
              SingleInstance::socketPath(u"/container/two"_qs));
}

// A second start is confirmed as soon as its request is whole, while the running instance's
// own thread is busy and runs no loop (the app's main thread making a web page, say); its
// links are handled, in the order the starts came, once that thread gets to them.
TEST_F(SingleInstanceTest, ASecondStartIsConfirmedWhileTheRunningInstanceIsBusy) {
    SingleInstance running(u"/container/one"_qs);
    ASSERT_EQ(running.start({}), SingleInstance::Outcome::running);
    QList<QUrl> opened;
    QObject::connect(&running, &SingleInstance::urlsOpened,
                     [&](const QList<QUrl>& urls) { opened += urls; });

    QString errors;
    QThread* starts = QThread::create([&] {
        // The starts run one after the other, each confirmed before the next begins, which fixes
        // the order expected below.
        for (const QString& link : {u"zr://home"_qs, u"zr://menu"_qs}) {
            SingleInstance second(u"/container/one"_qs);
            if (second.start({link}) != SingleInstance::Outcome::handedOver)
                errors += second.errorString() + u'\n';
        }
    });
    starts->start();
    // This thread waits for the starts without running its loop.
    starts->wait();
    delete starts;
    // Comparing the text instead of a flag prints each failed start's reason. Reading it is fine
    // here because the thread that writes it has ended.
    EXPECT_EQ(errors.toStdString(), "");
    EXPECT_TRUE(opened.isEmpty()) << "handled on this thread, once it runs its loop";
    EXPECT_TRUE(waitFor([&] { return opened.size() == 2; }));
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(u"zr://home"_qs), QUrl(u"zr://menu"_qs)}));
}

// The app claims its instance before it sets up its GUI and listens after: a start meanwhile
// waits for it and hands over once it listens.
TEST_F(SingleInstanceTest, AStartWhileTheRunningInstanceSetsUpHandsOverOnceItListens) {
    SingleInstance running(u"/container/one"_qs);
    // Claiming settles who runs but creates no socket yet, as the next check shows.
    ASSERT_EQ(running.claim({}), SingleInstance::Outcome::running);
    EXPECT_FALSE(QFileInfo::exists(SingleInstance::socketPath(u"/container/one"_qs)));
    QList<QUrl> opened;
    QObject::connect(&running, &SingleInstance::urlsOpened,
                     [&](const QList<QUrl>& urls) { opened += urls; });

    // The second start may reach its wait before or after listen() is called; the outcome must be
    // the same either way.
    EXPECT_EQ(startAside(u"/container/one"_qs, {u"zr://northwind/feed/9"_qs},
                         [&] {
                             EXPECT_EQ(running.listen(), SingleInstance::Outcome::running)
                                 << running.errorString().toStdString();
                         }),
              SingleInstance::Outcome::handedOver);
    EXPECT_TRUE(waitFor([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(u"zr://northwind/feed/9"_qs)});

    // Listening needs an earlier claim; without one it fails, even though no other instance holds
    // this key.
    SingleInstance unclaimed(u"/container/two"_qs);
    EXPECT_EQ(unclaimed.listen(), SingleInstance::Outcome::failed);
}

TEST_F(SingleInstanceTest, TakesOverWhatAnInstanceThatDiedLeft) {
    // A short-lived process supplies an id that was real and is no longer in use by it. The id is
    // read before waitForFinished, since QProcess reports 0 once the process has ended.
    QProcess gone;
    gone.start(u"true"_qs);
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 deadProcess = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    const QString path = SingleInstance::socketPath(u"/container/one"_qs);
    QFile lock(path + u".lock"_qs);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The lock names the dead process and this machine, because a process id can only be checked
    // on the host it belongs to.
    lock.write(QByteArray::number(deadProcess) + "\nferrolin\n" +
               QHostInfo::localHostName().toUtf8() + "\n");
    lock.close();
    // An ordinary file stands where the socket belongs; left in place, it would keep a new socket
    // from being bound to that path.
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    SingleInstance instance(u"/container/one"_qs);
    EXPECT_EQ(instance.start({}), SingleInstance::Outcome::running)
        << instance.errorString().toStdString();
    // An answer proves that the new instance is reachable at the path, beyond start() merely
    // reporting success.
    EXPECT_EQ(send(u"/container/one"_qs, *InstanceRequest::encode({})), "A");
}

} // namespace
