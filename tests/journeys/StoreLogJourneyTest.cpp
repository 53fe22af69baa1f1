// The store's write-ahead log while the member refreshes the home feed to long pages, one after
// another, with the app's own readers at work: the home feed's reader builds each page's cards
// on its own thread, the store's observers hear of each write, and the unviewed counter reads
// the stored feed as the explore list does when it draws its rows. The home's page is stored in
// two writes (the feed's list, then its channel's, which deletes the items the page replaced),
// and the feed's reader may be reading between them while the log is copied; the log is copied
// whole once no reader needs it, so each page starts it again instead of adding to its end.
#include "tests/journeys/MemberJourneyTest.h"

#include "Lib/UnviewedFeedItemCounter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/objectdb/Configuration.h"
#include "tests/support/LongTextPage.h"
#include "tests/support/TestServiceValues.h"
#include "tools/test-service/ServiceUrl.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

#include <atomic>

#include <sched.h>

using namespace ferrolin;
using namespace journeys;

namespace {

/// The first id of the long pages' items; each page takes the next hundred.
constexpr int longPageFirstId = 70000;

/// The seeded home page's first content item, as the service sends it.
QJsonObject seededContentItem() {
    const QJsonDocument page = QJsonDocument::fromJson(QByteArray::fromStdString(
        testservice::ServiceUrl::seededFile("api/v2/feeds/home-101-page1.json")));
    for (const QJsonValue element : page.object().value(u"feed"_qs).toArray())
        if (element.toObject().value(u"type"_qs) == u"content"_qs)
            return element.toObject();
    return {};
}

qint64 storeLogBytes() {
    return QFileInfo(objectdb::Configuration::defaultConfiguration().filePath + u"-wal"_qs).size();
}

/// Sets the CPUs of every thread of the process; threads started later take their starter's.
void setProcessCpus(const cpu_set_t& cpus) {
    for (const QString& task :
         QDir(u"/proc/self/task"_qs).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        sched_setaffinity(pid_t(task.toInt()), sizeof cpus, &cpus);
}

/// Runs the app on one CPU while it lives, as `taskset -c` would: the feed's reader then reads
/// between the page's two writes every time, where on more CPUs it often starts after both.
class OneCpu {
public:
    OneCpu() {
        sched_getaffinity(0, sizeof all_, &all_);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &all_)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        setProcessCpus(one);
    }
    ~OneCpu() { setProcessCpus(all_); }
    OneCpu(const OneCpu&) = delete;
    OneCpu& operator=(const OneCpu&) = delete;

private:
    cpu_set_t all_;
};

class StoreLogJourneyTest : public MemberJourneyTest {};

} // namespace

TEST_F(StoreLogJourneyTest, EachLongPageStartsTheLogAgainWhileTheAppsReadersRead) {
    // Each newest page of the home's first filter is another long page (20 items whose titles
    // and descriptions are 400,000 characters: about 15 MiB); every other answer is the seeded
    // one.
    const QJsonObject item = seededContentItem();
    ASSERT_FALSE(item.isEmpty());
    auto longPages = std::make_shared<std::atomic<bool>>(false);
    auto served = std::make_shared<std::atomic<int>>(0);
    auto answerBytes = std::make_shared<std::atomic<qint64>>(0);
    service().route("GET", "/api/v2/feed",
                    [item, longPages, served, answerBytes,
                     seeded = seededAnswers()](const testservice::RecordedRequest& request) {
                        const std::string& query = request.query;
                        const bool homeNewest =
                            query.find("program=101") != std::string::npos &&
                            query.find("older_than_id") == std::string::npos &&
                            query.find("content_channel") == std::string::npos &&
                            (query.find("filter_type") == std::string::npos ||
                             query.find("filter_type=latest") != std::string::npos);
                        if (!homeNewest || !longPages->load())
                            return seeded(request);
                        std::string body =
                            testsupport::longTextPage(item, 400000, true,
                                                      longPageFirstId + 100 * served->load())
                                .toStdString();
                        answerBytes->store(qint64(body.size()));
                        ++*served;
                        return testsupport::answer(200, std::move(body));
                    });
    start();
    longPages->store(true);
    const OneCpu oneCpu;
    const auto showsPage = [&](int page) {
        const auto& items = feed->controller()->feedItems();
        return !items.empty() && items.front()->Id == longPageFirstId + 100 * page;
    };
    const QString feedIdentifier = feed->feedSource()->identifier();
    UnviewedFeedItemCounter::shared().markViewed(*feed->controller()->feedItems().front(),
                                                 feedIdentifier);
    QTimer counter;
    QObject::connect(&counter, &QTimer::timeout,
                     [&] { UnviewedFeedItemCounter::shared().unviewedCount(feedIdentifier); });
    counter.start(20);

    // A page's store writes about twice its answer to the log: its items, then the channel's
    // list and the deletion of the items it replaced. The log starts again with each page, so
    // its file holds one page's writes at most, never two.
    std::vector<qint64> logSizes;
    for (int refresh = 0; refresh < 6; ++refresh) {
        const int page = served->load();
        pressKey(Qt::Key_F5);
        // A long page on one CPU may take a while on a busy machine.
        ASSERT_TRUE(foundation::RunLoop::runUntil(
            [&] { return showsPage(page) && service().answeredEveryRequest(); }, 60000))
            << "page " << page << " was not shown";
        // The member looks at the page a while before the next refresh.
        foundation::RunLoop::runFor(500);
        logSizes.push_back(storeLogBytes());
    }
    const qint64 onePage = 2 * answerBytes->load();
    for (const qint64 size : logSizes)
        EXPECT_LT(size, onePage * 3 / 2)
            << "log after each page: " << ::testing::PrintToString(logSizes)
            << ", one page: " << onePage;
}
