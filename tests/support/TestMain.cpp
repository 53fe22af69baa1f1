// Entry point of every test executable: an offscreen Qt application around GoogleTest, so
// tests can run the event loop, create widgets and use the network stack.
#include "platform/storage/Keychain.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Secrets go to the owner-only file of each test's temporary container, never to the
    // keyring of whoever runs the tests; the keyring's own test opens it directly.
    qputenv(storage::Keychain::backendEnvironmentKey, "file");
    // Web views render in software here, and the engine's sandbox refuses to start as root.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Qt's threads run by the time a test starts: a death test starts this executable afresh
    // rather than forking the running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
