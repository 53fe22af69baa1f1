// The member's keys come faster than the screens they open: on the home feed, Return on a card
// opens its story once, however often it is pressed while the story is coming (a second click
// then lands on the story already); and a link handed over by a second start meanwhile is
// taken at once, and opened once the app gets to it.
#include "tests/journeys/MemberJourneyTest.h"

#include "Controllers/WebContentViewController.h"
#include "Views/FeedContentCard.h"
#include "platform/net/SingleInstance.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

using namespace ferrolin;
using namespace journeys;

namespace {

class KeyStormJourneyTest : public MemberJourneyTest {
protected:
    /// How many screens the home tab's stack holds.
    size_t homeDepth() const { return stack(Tab::home)->viewControllers().size(); }
};

// Return, Escape and Space as fast as the keys repeat, all arriving while the main thread is
// busy (as it is making the story's web page): the Returns open one story, whatever the keys do
// after. A second start meanwhile is confirmed while the storm is still being handled, without
// the main thread's loop, and its link is opened after it.
TEST_F(KeyStormJourneyTest, AStormOfKeysOpensOneStoryAndASecondStartIsTakenMeanwhile) {
    start();
    QTemporaryDir runtime;
    ASSERT_TRUE(QFile::setPermissions(runtime.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", previousRuntime); });
    const QString key = runtime.filePath(u"container"_qs);
    net::SingleInstance instance(key);
    ASSERT_EQ(instance.start({}), net::SingleInstance::Outcome::running);
    delegate->receiveHandOvers(instance);
    QList<QUrl> opened;
    QObject::connect(&instance, &net::SingleInstance::urlsOpened,
                     [&](const QList<QUrl>& urls) { opened += urls; });
    ASSERT_TRUE(focusCard<FeedContentCard>(1187));

    QString handOver;
    QThread* secondStart = QThread::create([&] {
        net::SingleInstance second(key);
        if (second.start({u"zr://home"_qs}) != net::SingleInstance::Outcome::handedOver)
            handOver = second.errorString();
    });
    secondStart->start();
    // Each key is handled as it comes, none lets the loop run: what a push has begun is still
    // under way when the next one comes.
    size_t opens = 0;
    const auto press = [&](Qt::Key key, int times) {
        for (int press = 0; press < times; ++press) {
            const size_t before = homeDepth();
            pressKey(key);
            opens += homeDepth() > before ? 1 : 0;
        }
    };
    press(Qt::Key_Return, 60);
    EXPECT_EQ(opens, 1u) << "the Returns open one story";
    EXPECT_TRUE(dynamic_cast<WebContentViewController*>(stack(Tab::home)->topViewController()));
    press(Qt::Key_Escape, 60);
    press(Qt::Key_Space, 30);
    secondStart->wait();
    delete secondStart;
    EXPECT_EQ(handOver.toStdString(), "") << "confirmed before the loop ran again";
    EXPECT_TRUE(opened.isEmpty());

    ASSERT_TRUE(waitFor([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(u"zr://home"_qs)});
    // The link to the home leaves the home feed in front, with the tab bar.
    EXPECT_TRUE(waitFor([&] {
        return homeDepth() == 1 && feed->isAppeared() && tabBar()->tabBar()->isVisible() &&
               !stack(Tab::home)->isTransitioning();
    }));
}

} // namespace
