// The reader that makes a stored feed's card models on a thread of its own: the newest read
// alone is current, a record's model is built again only when the record was written (or when
// the models are of another store), and a feed that is not stored reads as not found.
#include "tests/feed/FeedEnvironment.h"

#include "Controllers/Feed/FeedModelReader.h"
#include "Models/FeedSourceObject.h"
#include "Models/ZRFeedItem.h"
#include "platform/objectdb/Database.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <optional>

using namespace ferrolin;
using testsupport::waitFor;

namespace {

QByteArray questionElement(qint64 id) {
    return QJsonDocument(QJsonObject{{u"type"_qs, u"question"_qs},
                                     {u"attributes"_qs, QJsonObject{{u"id"_qs, id}}}})
        .toJson(QJsonDocument::Compact);
}

class FeedModelReaderTest : public feedtest::FeedTest {
protected:
    /// Reads `feedId` and waits for the result, which must be current.
    FeedModelReader::Result readNow(const QString& feedId, bool forgetModels = false) {
        std::optional<FeedModelReader::Result> result;
        reader.read(
            {objectdb::Configuration::defaultConfiguration(), feedId, builder, forgetModels},
            [&](FeedModelReader::Result read) { result = std::move(read); });
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
        EXPECT_TRUE(result && reader.isCurrent(result->generation));
        return result ? std::move(*result) : FeedModelReader::Result{};
    }

    static std::vector<qint64> idsOf(const FeedModelReader::Result& result) {
        std::vector<qint64> ids;
        for (const auto& model : result.models)
            ids.push_back(model->Id);
        return ids;
    }

    FeedModelReader reader;
    std::atomic<int> built = 0;
    FeedModelReader::ModelBuilder builder = [this](const FeedItemObject& record) {
        ++built;
        return ZRFeedItem::item(record);
    };
};

} // namespace

TEST_F(FeedModelReaderTest, BuildsAgainOnlyTheWrittenRecordsOrEveryOneForAnotherStore) {
    const auto store = objectdb::Database::open();
    FeedSourceObject feed = FeedSourceObject::findOrCreate(u"home"_qs, store);
    feed.replaceItems({FeedItemObject(1, questionElement(1)), FeedItemObject(2, "{not json"),
                       FeedItemObject(3, questionElement(3))},
                      false, store);
    const FeedModelReader::Result first = readNow(u"home"_qs);
    EXPECT_EQ(idsOf(first), (std::vector<qint64>{1, 3}));
    EXPECT_EQ(first.unbuiltIds, std::vector<qint64>{2});

    store->write([&] { FeedItemObject(feed.items().at(2)).setViewed(true); });
    built = 0;
    const FeedModelReader::Result second = readNow(u"home"_qs);
    EXPECT_EQ(built, 2); // the written record, and the one that built nothing before
    EXPECT_EQ(second.models[0], first.models[0]);
    EXPECT_NE(second.models[1], first.models[1]);

    built = 0;
    const FeedModelReader::Result other = readNow(u"home"_qs, true);
    EXPECT_EQ(built, 3);
    EXPECT_NE(other.models[0], second.models[0]);
    EXPECT_FALSE(readNow(u"nowhere"_qs).found);
}

TEST_F(FeedModelReaderTest, OnlyTheNewestReadIsCurrentAndItSeesTheLastWrite) {
    const auto store = objectdb::Database::open();
    FeedSourceObject feed = FeedSourceObject::findOrCreate(u"home"_qs, store);
    std::vector<FeedModelReader::Result> results;
    const auto collect = [&](FeedModelReader::Result result) {
        results.push_back(std::move(result));
    };
    for (qint64 id = 1; id <= 3; ++id) {
        feed.replaceItems({FeedItemObject(id, questionElement(id))}, false, store);
        reader.read({objectdb::Configuration::defaultConfiguration(), u"home"_qs, builder, false},
                    collect);
    }
    ASSERT_TRUE(
        waitFor([&] { return !results.empty() && reader.isCurrent(results.back().generation); }));
    ASSERT_TRUE(testsupport::waitForQueuedCalls(2));
    for (std::size_t index = 0; index + 1 < results.size(); ++index)
        EXPECT_FALSE(reader.isCurrent(results[index].generation));
    EXPECT_EQ(idsOf(results.back()), std::vector<qint64>{3});
}
