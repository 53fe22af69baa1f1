// What `cmake --install` puts in place: both executables with their bundle and plugins beside them,
// both on the PATH, the desktop entry that hands "zr" links to the app and the share extension's;
// the installed app reads the installed bundle.
#include "AppExecutables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the install step of the built tree into a temporary prefix, checks the files that land
// there, then starts the installed app from that prefix. The order matters: the second half
// rewrites the installed Info.plist, so the untouched installation has to be checked first.
// Environment variables alone steer the run, and its proof is a folder named after the rewritten
// identifier.
TEST(InstallTest, InstallsTheAppItsBundleAndItsDesktopEntry) {
    QTemporaryDir prefix;
    QProcess install;
    install.start(
        QString::fromUtf8(buildpaths::cmakeCommand),
        {u"--install"_qs, QString::fromUtf8(buildpaths::buildDir), u"--prefix"_qs, prefix.path()});
    ASSERT_TRUE(install.waitForFinished(60000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

    const QFileInfo app(prefix.filePath(u"bin/ferrolin"_qs));
    ASSERT_TRUE(app.isExecutable());
    // canonicalPath resolves symbolic links, so this is the directory that really holds the
    // executable even where bin/ferrolin is only a link to it. The bundle and the plugins are
    // looked for there.
    const QString appDir = app.canonicalPath();
    EXPECT_TRUE(QFileInfo(appDir + u"/ferrolinShare"_qs).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(appDir + u"/resources/Info.plist"_qs));
    EXPECT_TRUE(QFileInfo::exists(appDir + u"/resources/strings/en/Localizable.json"_qs));
    for (const QString& plugin : {u"ferrolin_webengine"_qs, u"ferrolin_mediaengine"_qs})
        EXPECT_TRUE(QFileInfo::exists(appDir + u"/plugins/lib"_qs + plugin + u".so"_qs))
            << plugin.toStdString();
    EXPECT_TRUE(QFileInfo::exists(prefix.filePath(u"share/pixmaps/ferrolin.png"_qs)));

    QFile desktopFile(prefix.filePath(u"share/applications/ferrolin.desktop"_qs));
    ASSERT_TRUE(desktopFile.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList entry = QString::fromUtf8(desktopFile.readAll()).split(u'\n');
    EXPECT_EQ(entry.value(0), u"[Desktop Entry]"_qs);
    // The list is searched for whole lines, so an Exec line with a further argument would not
    // match.
    for (const QString& line :
         {u"Type=Application"_qs, u"Exec=ferrolin %u"_qs, u"MimeType=x-scheme-handler/zr;"_qs})
        EXPECT_TRUE(entry.contains(line)) << line.toStdString();

    // The share extension is on the PATH too, offered for shared text and link lists only.
    EXPECT_TRUE(QFileInfo(prefix.filePath(u"bin/ferrolinShare"_qs)).isExecutable());
    QFile shareFile(prefix.filePath(u"share/applications/ferrolinShare.desktop"_qs));
    ASSERT_TRUE(shareFile.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString share = QString::fromUtf8(shareFile.readAll());
    for (const QString& line :
         {u"Exec=ferrolinShare %U"_qs, u"MimeType=text/plain;text/uri-list;"_qs})
        EXPECT_TRUE(share.split(u'\n').contains(line)) << line.toStdString();
    // Searches the raw text, not whole lines, so a scheme listed among other types in one MimeType
    // line is found too.
    EXPECT_FALSE(share.contains(u"x-scheme-handler"_qs)) << "never a browser's schemes";
    EXPECT_FALSE(QFileInfo::exists(appDir + u"/resources/ferrolinShare.desktop"_qs));

    // The installed app finds its bundle beside it: a changed bundle identifier names the
    // container it creates.
    QFile info(appDir + u"/resources/Info.plist"_qs);
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    QByteArray plist = info.readAll();
    // An open QFile cannot be opened again, so the reading handle is closed before the file is
    // reopened for writing.
    info.close();
    // The new identifier is one byte shorter than the old one (21 against 22), so the file has to
    // be truncated, or old bytes would stay at its end.
    plist.replace("com.corvantis.ferrolin", "com.example.installed");
    ASSERT_TRUE(info.open(QIODevice::WriteOnly | QIODevice::Truncate));
    info.write(plist);
    info.close();
    QTemporaryDir home;
    QDir().mkpath(home.filePath(u"runtime"_qs));
    QFile::setPermissions(home.filePath(u"runtime"_qs),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Inherited values would reach the app, and a container directory set by the caller would take
    // the place of the one expected under home.
    for (const char* key :
         {"FERROLIN_CONTAINER_DIR", "FERROLIN_RESOURCES_DIR", "FERROLIN_SCREENSHOT"})
        environment.remove(QString::fromLatin1(key));
    environment.insert(u"FERROLIN_HOME_DIR"_qs, home.path());
    environment.insert(u"XDG_RUNTIME_DIR"_qs, home.filePath(u"runtime"_qs));
    environment.insert(u"FERROLIN_KEYCHAIN"_qs, u"file"_qs);
    environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
    environment.insert(u"FERROLIN_DEMO_SECONDS"_qs, u"0"_qs);
    QProcess run;
    run.setProcessEnvironment(environment);
    run.start(app.filePath(), {});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    // The folder name is "group." and the bundle identifier, so com.example.installed shows that
    // the edited Info.plist was read.
    EXPECT_TRUE(QFileInfo(home.filePath(u"group.com.example.installed"_qs)).isDir());
}

} // namespace
