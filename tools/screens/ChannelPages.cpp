#include "ChannelPages.h"
#include "ContentPages.h"

#include "API/ZRFeedAPIFactory.h"
#include "Controllers/Channel/ChannelViewController.h"
#include "Controllers/Explore/ExploreViewController.h"
#include "Controllers/Feed/FeedController.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/ImageBlur.h"
#include "Extensions/ImageZR.h"
#include "FeedScreenPages.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Models/ChannelDecodable.h"
#include "Models/FeedSource.h"
#include "ShownFeeds.h"
#include "Views/ChannelBanner/ChannelBannerView.h"
#include "Views/Explore/ExploreTableViewCell.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/ImageManager.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>

#include <atomic>

namespace channelpages {
namespace {

void signInAs(const QString& storeName, const char* status) {
    screens::feedscreenpages::useScreensStore(storeName);
    ferrolin::SessionCache& session = ferrolin::SessionCache::sharedInstance();
    session.setSessionId(u"screens"_qs);
    session.setProgramMembership(ferrolin::ProgramMembership::fromJSON(
        QJsonObject{{u"id"_qs, u"9"_qs},
                    {u"advocate_id"_qs, u"34"_qs},
                    {u"current_channel_id"_qs, u"1001"_qs},
                    {u"program_id"_qs, u"101"_qs},
                    {u"status"_qs, QString::fromLatin1(status)}}));
}

/// A picture of two shades, with a lighter disc when `disc`.
ui::Image channelPagePicture(const QColor& from, const QColor& to, bool disc) {
    return ui::Image::drawn(QSizeF(750, 450), [&](QPainter& painter) {
        QLinearGradient gradient(0, 0, 750, 450);
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        painter.fillRect(QRectF(0, 0, 750, 450), gradient);
        if (disc) {
            painter.setBrush(to.lighter(140));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QPointF(560, 120), 120, 120);
        }
    });
}

/// A row's blurred background kept in the image cache under `url`'s blurred key, which a row
/// reads before it downloads anything.
void cacheChannelPicture(const QString& url, const QColor& from, const QColor& to) {
    const std::optional<ui::Image> blurred = ferrolin::ImageBlur::blurred(
        ferrolin::ImageZR::resized(channelPagePicture(from, to, true), QSizeF(375, 150)),
        ferrolin::ExploreTableViewCell::blurRadius, ferrolin::ExploreTableViewCell::blurIterations,
        ui::Color(0, 0, 0));
    webimage::ImageManager::shared()->imageCache()->store(
        url + QLatin1String(ferrolin::ExploreTableViewCell::blurredKeySuffix), *blurred, {});
}

ferrolin::ChannelDecodable pageChannel(qint64 id, const char* name, bool isDefault, bool following,
                                       qint64 followers, std::optional<QString> background) {
    ferrolin::ChannelDecodable channel;
    channel.id = ferrolin::StringlyTypedId{id};
    channel.name = QString::fromLatin1(name);
    channel.followerCount = followers;
    channel.following = following;
    channel.isDefault = isDefault;
    if (background)
        channel.backgroundImage = QUrl(*background);
    return channel;
}

/// Runs the loop until the request for the newest page of `source` that the page asked for on
/// appearing has ended: a caller who asks while it is under way joins it and is told after the
/// page, and one who asks later is told of a request of its own, which ends later still.
void waitForTheFirstRequest(const std::shared_ptr<const ferrolin::FeedSource>& source) {
    auto ended = std::make_shared<std::atomic<bool>>(false);
    ferrolin::ZRFeedAPIFactory::shared()->fetch(source, 0,
                                                [ended](bool, const auto&) { *ended = true; });
    if (!foundation::RunLoop::runUntil([&] { return ended->load(); }, 10000))
        qFatal("the channel page's first request did not end");
}

/// The page of channel 1001 as its first visit shows it, over the first page of its feed that
/// its own request fetches, scrolled to `offset`.
void channelPage(ui::Window& window, const QString& storeName, double offset) {
    signInAs(storeName, "active");
    ferrolin::Storage::shared().storeChannels(
        {pageChannel(1001, "Northwind News", false, false, 120, std::nullopt)});
    const ferrolin::Channel news = *ferrolin::Channel::channel(1001);
    auto source = std::make_shared<const ferrolin::FeedSource>(
        ferrolin::FeedType::channel, news, std::nullopt,
        screens::feedscreenpages::screensProgram());
    // The pictures the page's answer names, cached ahead of it.
    screens::feedscreenpages::seededPage(u"channel-1001-page1.json"_qs);
    auto page = std::make_shared<ferrolin::ChannelViewController>(
        source, ferrolin::ZRFeedAPIFactory::shared());
    window.setRootViewController(std::make_shared<ui::NavigationController>(page));
    window.layoutIfNeeded();
    // The request's end has the stored items read again and the banner follows that read; the
    // offset below is measured against the rows it brings.
    waitForTheFirstRequest(source);
    screens::waitForShownFeeds(window, "channel page");
    // A first read that found nothing stored hid the table behind the empty view, and it shows
    // again only when the page hears of its own request's end: until then it has measured none
    // of its rows, and an offset set now would be measured against their estimates.
    if (!foundation::RunLoop::runUntil(
            [&] {
                return !page->tableView()->isHidden() &&
                       !page->tableView()->visibleCells().empty() &&
                       !page->controller()->isReadingItems();
            },
            10000))
        qFatal("the channel page's feed did not show");
    QCoreApplication::processEvents();
    page->tableView()->setContentOffset(QPointF(0, offset));
    window.layoutIfNeeded();
}

} // namespace

void explore(ui::Window& window) {
    signInAs(u"explore"_qs, "active");
    const QString base = u"https://images.example/channels/"_qs;
    cacheChannelPicture(base + u"sales.png"_qs, QColor(40, 90, 160), QColor(90, 170, 210));
    cacheChannelPicture(base + u"engineering.png"_qs, QColor(60, 140, 90), QColor(190, 210, 120));
    cacheChannelPicture(base + u"people.png"_qs, QColor(150, 70, 140), QColor(240, 150, 120));
    ferrolin::Storage::shared().storeChannels({
        pageChannel(1001, "Northwind News", true, true, 120, std::nullopt),
        pageChannel(1002, "Sales", false, false, 40, base + u"sales.png"_qs),
        pageChannel(1003, "Engineering", false, true, 1, base + u"engineering.png"_qs),
        pageChannel(1004, "People & Culture", false, false, 0, base + u"people.png"_qs),
        pageChannel(1005, "Travel", false, false, 12, std::nullopt),
    });
    auto screen = std::make_shared<ferrolin::ExploreViewController>();
    window.setRootViewController(std::make_shared<ui::NavigationController>(screen));
}

void inactiveNotice(ui::Window& window) {
    signInAs(u"inactive"_qs, "guest");
    auto screen = std::make_shared<ferrolin::ExploreViewController>();
    window.setRootViewController(std::make_shared<ui::NavigationController>(screen));
}

void channelPageExpanded(ui::Window& window) {
    channelPage(window, u"channel-expanded"_qs,
                -ferrolin::ChannelBannerView::Constants::expandedHeight);
}

void channelPageCollapsed(ui::Window& window) {
    channelPage(window, u"channel-collapsed"_qs, 420);
}

void channelPagePushedScreen(ui::Window& window) {
    channelPage(window, u"channel-pushed"_qs,
                -ferrolin::ChannelBannerView::Constants::expandedHeight);
    auto* navigation = dynamic_cast<ui::NavigationController*>(window.rootViewController());
    navigation->pushViewController(screens::contentpages::likesListScreen(), false);
    window.layoutIfNeeded();
}

} // namespace channelpages
