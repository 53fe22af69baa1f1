// What each share target receives from the three item sources (text, link, image, subject),
// and what the desktop's sheet hands on for its targets: tables of activities.
#include "Controllers/Share/ImageSharingSource.h"
#include "Controllers/Share/LinkSharingSource.h"
#include "Controllers/Share/ShareActivityType.h"
#include "Controllers/Share/ShareSheet.h"
#include "Controllers/Share/TextSharingSource.h"
#include "Models/ZRFeedContentItem.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/ImageManager.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace ferrolin;
namespace activity = ferrolin::ShareActivityType;

namespace {

// Checks what an item turns into when shared: the text, link and image sources are built over one
// item and, mostly, a trackable link, then asked activity by activity in tables. The sheet test
// sends the same three sources through ShareSheet::delivery() and looks at the address to open or
// the contents to copy. The item's fields all differ, so an expected value tells which field was
// chosen. Tests change the shared item in place and build a new source after most changes, so the
// order of their steps matters.
std::shared_ptr<ZRFeedContentItem> sharedItem() {
    auto item = std::make_shared<ZRFeedContentItem>(QJsonObject{});
    item->title = u"Title"_qs;
    item->itemDescription = u"Description"_qs;
    item->prepopulatedText = u"Read this"_qs;
    item->defaultHashtag = u"news"_qs;
    item->externalContentUrl = QUrl(u"https://example.org/story"_qs);
    item->backgroundImageUrl = QUrl(u"https://example.org/background.png"_qs);
    item->shareableImageUrl = QUrl(u"https://example.org/share.png"_qs);
    return item;
}

// The short and the uniquified address differ, so a result shows which of the two a source picked.
TrackableLink trackableLink() {
    TrackableLink link;
    link.shortURL = QUrl(u"https://t.example/s"_qs);
    link.uniquifiedOriginalURL = QUrl(u"https://example.org/story?u=1"_qs);
    return link;
}

class ShareSourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cacheDir.isValid());
        cache = webimage::ImageCache::make(cacheDir.path());
        // The disk cache stores encoded bytes and not pictures, so the square is written as PNG
        // first.
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        // Stored under the key of the shareable image's address, the picture can be found by the
        // image source without a download. The item is a member initialised before SetUp() runs,
        // so its address is already there.
        cache->diskCache().store(webimage::ImageManager::cacheKey(*item->shareableImageUrl), png);
    }

    // Declared before the cache and so destroyed after it, which keeps the folder in place until
    // the fixture has let go of the cache.
    QTemporaryDir cacheDir;
    std::shared_ptr<webimage::ImageCache> cache;
    std::shared_ptr<ZRFeedContentItem> item = sharedItem();
};

TEST_F(ShareSourcesTest, EachActivityReceivesItsTextLinkAndImage) {
    TextSharingSource text(item, trackableLink());
    LinkSharingSource link(item, trackableLink());
    ImageSharingSource image(item, trackableLink(), cache);
    // The prepopulated text "Read this" and the hashtag "news" are joined with a space and "#".
    // The title takes no part as long as there is a prepopulated text.
    const QString composed = u"Read this #news"_qs;
    const QUrl shortURL(u"https://t.example/s"_qs);
    struct Row {
        QString activity;
        // No value means that the source gives this activity nothing, which is not the same as an
        // empty text.
        std::optional<QString> text;
        std::optional<QUrl> link;
        bool image;
    };
    const std::vector<Row> rows{
        {activity::postToFacebook, composed, shortURL, false},
        {activity::postToTwitter, composed + u' ', shortURL, false},
        {activity::mail, u"Description"_qs, shortURL, false},
        {activity::message, u"Title"_qs, shortURL, false},
        {activity::gmail, u"Title"_qs, shortURL, false},
        {activity::evernote, u"Title"_qs, shortURL, true},
        {activity::linkedIn, std::nullopt, shortURL, false},
        {activity::buffer, composed, shortURL, false},
        {activity::pocket, std::nullopt, shortURL, true},
        {activity::airDrop, std::nullopt, shortURL, true},
        {activity::copyToPasteboard, std::nullopt, shortURL, true},
        {activity::addToReadingList, std::nullopt, shortURL, true},
        {activity::pinterest, std::nullopt, std::nullopt, true},
        {activity::saveToCameraRoll, std::nullopt, shortURL, true},
        {activity::openInBrowser, composed, shortURL, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.activity.toStdString());
        // Comparing the optionals themselves tells "nothing" from an empty string; comparing their
        // contents would not.
        EXPECT_EQ(text.itemFor(row.activity), row.text);
        EXPECT_EQ(link.itemFor(row.activity), row.link);
        EXPECT_EQ(image.itemFor(row.activity).has_value(), row.image);
        // Mail alone has a subject, and it comes from the prepopulated text, while the mail's body
        // text is the description.
        EXPECT_EQ(text.subjectFor(row.activity),
                  row.activity == activity::mail ? u"Read this"_qs : QString());
    }
    // No activity: no source gives anything.
    EXPECT_FALSE(text.itemFor(std::nullopt));
    EXPECT_FALSE(link.itemFor(std::nullopt));
    EXPECT_FALSE(image.itemFor(std::nullopt));
}

TEST_F(ShareSourcesTest, TextsFollowTheItemsOwnFields) {
    struct Row {
        const char* name;
        QString prepopulated, hashtag, sourceType, title;
        QString activity;
        QString expected;
    };
    // With no prepopulated text the title takes its place, and an empty hashtag leaves no stray
    // "#". In the re-post row the source type makes the text open with "RT @Source", followed by
    // "T" and "#H", and the title "x" goes unused. The texts for postToTwitter end in a space.
    const std::vector<Row> rows{
        {"title alone", u""_qs, u""_qs, u""_qs, u"Title"_qs, activity::postToFacebook, u"Title"_qs},
        {"title beyond Latin-1", u""_qs, u""_qs, u""_qs, u"Καλημέρα 👋"_qs, activity::postToFacebook,
         u"Καλημέρα 👋"_qs},
        {"accented title", u""_qs, u""_qs, u""_qs, u"Café déjà vu"_qs, activity::postToTwitter,
         u"Café déjà vu "_qs},
        {"re-post", u"T"_qs, u"H"_qs, u"twitter"_qs, u"x"_qs, activity::postToTwitter,
         u"RT @Source T #H "_qs},
        {"micro-blog without tag", u""_qs, u""_qs, u""_qs, u"Title"_qs, activity::postToTwitter,
         u"Title "_qs},
        {"mail without texts", u""_qs, u""_qs, u""_qs, u""_qs, activity::mail, u"Description"_qs},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        item->prepopulatedText = row.prepopulated;
        item->defaultHashtag = row.hashtag;
        item->sourceType = row.sourceType;
        // The name is set for all rows but shows only in the re-post row, whose source type is
        // "twitter".
        item->sourceName = u"Source"_qs;
        item->title = row.title;
        // Built after the row's fields are set, so it makes no difference whether a source reads
        // the item at once or when asked.
        TextSharingSource text(item, trackableLink());
        EXPECT_EQ(text.itemFor(row.activity), row.expected);
    }
    // Mail without a prepopulated text or title takes the description as subject too.
    EXPECT_EQ(TextSharingSource(item, std::nullopt).subjectFor(activity::mail), u"Description"_qs);
}

TEST_F(ShareSourcesTest, ANetworksOwnItemIsSharedWithItsUniqueAddressThere) {
    struct Row {
        const char* host;
        QString activity;
        bool unique;
    };
    const std::vector<Row> rows{
        {"www.facebook.com", activity::postToFacebook, true},
        {"www.facebook.com", activity::mail, false},
        {"m.facebook.com", activity::postToFacebook, false},
        {"mobile.twitter.com", activity::postToTwitter, true},
        {"twitter.com", activity::postToFacebook, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.host);
        item->externalContentUrl = QUrl(u"https://"_qs + QLatin1String(row.host) + u"/p/1"_qs);
        LinkSharingSource link(item, trackableLink());
        EXPECT_EQ(link.itemFor(row.activity),
                  row.unique ? trackableLink().uniquifiedOriginalURL : trackableLink().shortURL);
    }
    // Without a trackable link: the external address, then the background image, then none.
    LinkSharingSource fallback(item, std::nullopt);
    EXPECT_EQ(fallback.itemFor(activity::mail), item->externalContentUrl);
    // The item is shared with the sources, so clearing a field here takes the address away from
    // the next source built on it. The fields go one by one to uncover the next step of the
    // fallback.
    item->externalContentUrl.reset();
    EXPECT_EQ(LinkSharingSource(item, std::nullopt).itemFor(activity::mail),
              item->backgroundImageUrl);
    item->backgroundImageUrl.reset();
    // With both addresses gone the source gives no link at all, rather than an empty one.
    EXPECT_FALSE(LinkSharingSource(item, std::nullopt).itemFor(activity::mail));
}

TEST_F(ShareSourcesTest, TheDesktopSheetHandsEachTargetWhatItsActivityReceives) {
    TextSharingSource text(item, trackableLink());
    LinkSharingSource link(item, trackableLink());
    ImageSharingSource image(item, trackableLink(), cache);
    struct Row {
        QString activity;
        QString opened; // "" when the target copies
        QList<QPair<QString, QString>> query;
    };
    const std::vector<Row> rows{
        {activity::openInBrowser, u"https://t.example/s"_qs, {}},
        {activity::mail,
         u"mailto:"_qs,
         {{u"subject"_qs, u"Read this"_qs},
          {u"body"_qs, u"Description\n\nhttps://t.example/s"_qs}}},
        {activity::postToFacebook,
         u"https://www.facebook.com/sharer/sharer.php"_qs,
         {{u"u"_qs, u"https://t.example/s"_qs}, {u"quote"_qs, u"Read this #news"_qs}}},
        {activity::postToTwitter,
         u"https://twitter.com/intent/tweet"_qs,
         {{u"text"_qs, u"Read this #news "_qs}, {u"url"_qs, u"https://t.example/s"_qs}}},
        {activity::linkedIn,
         u"https://www.linkedin.com/sharing/share-offsite/"_qs,
         {{u"url"_qs, u"https://t.example/s"_qs}}},
    };
    // Five rows and the copy target make six. A target added to the sheet fails here until the
    // table covers it.
    ASSERT_EQ(ShareSheet::targets().size(), rows.size() + 1); // and copy link
    for (const Row& row : rows) {
        SCOPED_TRACE(row.activity.toStdString());
        const std::optional<ShareDelivery> delivery =
            ShareSheet::delivery(row.activity, text, link, image);
        // Both the delivery and its address are asserted because the next line dereferences them.
        ASSERT_TRUE(delivery && delivery->openedURL);
        QUrl opened = *delivery->openedURL;
        const QUrlQuery query(opened);
        // A null string removes the query together with its "?", whereas an empty but non-null one
        // would leave a lone "?" behind. What remains is compared as the bare address, so the
        // parameters can be checked one by one whatever their order.
        opened.setQuery(QString());
        EXPECT_EQ(opened.toString(), row.opened);
        // An absent parameter reads as an empty string and so fails against the row's value. The
        // browser row lists none, as the link itself is opened.
        for (const auto& [name, value] : row.query)
            EXPECT_EQ(query.queryItemValue(name, QUrl::FullyDecoded), value) << name.toStdString();
        // A target that opens an address puts no text on the clipboard; the copy target below is
        // the reverse.
        EXPECT_FALSE(delivery->copiedText);
    }
    const std::optional<ShareDelivery> copy =
        ShareSheet::delivery(activity::copyToPasteboard, text, link, image);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->copiedText, u"https://t.example/s"_qs);
    // Copying takes the picture along with the address, since the image source serves
    // copyToPasteboard too.
    EXPECT_TRUE(copy->copiedImage.has_value());
    EXPECT_FALSE(copy->openedURL);

    // Without any address, the targets that need one hand nothing on.
    item->externalContentUrl.reset();
    item->backgroundImageUrl.reset();
    // Built without a trackable link and after both addresses were cleared, so it has no address
    // to give. The text and image sources keep their trackable link.
    LinkSharingSource none(item, std::nullopt);
    EXPECT_FALSE(ShareSheet::delivery(activity::openInBrowser, text, none, image));
    // The picture could still be copied, yet the missing address alone stops the delivery.
    EXPECT_FALSE(ShareSheet::delivery(activity::copyToPasteboard, text, none, image));
}

} // namespace
