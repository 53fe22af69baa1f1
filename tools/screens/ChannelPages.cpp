#include "ChannelPages.h"

#include "Controllers/Explore/ExploreViewController.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/ImageBlur.h"
#include "Extensions/ImageZR.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Models/ChannelDecodable.h"
#include "Views/ChannelBanner/ChannelBannerView.h"
#include "Views/Explore/ExploreTableViewCell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/ImageManager.h"

#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>

namespace channelpages {
namespace {

void signInAs(const char* status) {
    ferrolin::Storage::shared().configureMigration();
    ferrolin::SessionCache& session = ferrolin::SessionCache::sharedInstance();
    session.setSessionId(u"screens"_qs);
    session.setProgram(
        ferrolin::Program::fromJSON(QJsonObject{{u"id"_qs, u"101"_qs},
                                                {u"default_content_channel_id"_qs, u"1001"_qs},
                                                {u"slug"_qs, u"northwind"_qs},
                                                {u"name"_qs, u"Northwind Traders"_qs}}));
    session.setProgramMembership(ferrolin::ProgramMembership::fromJSON(
        QJsonObject{{u"id"_qs, u"9"_qs},
                    {u"advocate_id"_qs, u"34"_qs},
                    {u"current_channel_id"_qs, u"1001"_qs},
                    {u"program_id"_qs, u"101"_qs},
                    {u"status"_qs, QString::fromLatin1(status)}}));
}

/// A picture of two shades kept in the image cache under `url`, so rows find it without a
/// service.
void cacheChannelPicture(const QString& url, const QColor& from, const QColor& to) {
    const ui::Image picture = ui::Image::drawn(QSizeF(750, 400), [&](QPainter& painter) {
        QLinearGradient gradient(0, 0, 750, 400);
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        painter.fillRect(QRectF(0, 0, 750, 400), gradient);
        painter.setBrush(to.lighter(140));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(560, 120), 120, 120);
    });
    // Kept as the row's blurred variant, which a row reads before it downloads anything.
    const std::optional<ui::Image> blurred = ferrolin::ImageBlur::blurred(
        ferrolin::ImageZR::resized(picture, QSizeF(375, 150)),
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

void banner(ui::Window& window, double offset) {
    signInAs("active");
    auto* feed = new ui::TableView(QRectF(QPointF(), window.bounds().size()));
    feed->setBackgroundColor(ferrolin::ColorPalette::feedSpacer);
    window.addSubview(feed);
    auto* page = new ui::View(QRectF(QPointF(), window.bounds().size()));
    window.addSubview(page);
    auto* header = new ferrolin::ChannelBannerView(
        ferrolin::ChannelBannerViewModel(
            ferrolin::Channel(1002, 1, u"Sales"_qs,
                              u"Deals closed, pipelines built and the people behind them."_qs,
                              std::nullopt, std::nullopt, false, false, 40),
            std::nullopt),
        {}, feed);
    page->addSubview(header);
    header->update(QPointF(0, offset));
    window.layoutIfNeeded();
}

} // namespace

void explore(ui::Window& window) {
    signInAs("active");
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
    signInAs("guest");
    auto screen = std::make_shared<ferrolin::ExploreViewController>();
    window.setRootViewController(std::make_shared<ui::NavigationController>(screen));
}

void channelBannerExpanded(ui::Window& window) {
    banner(window, -ferrolin::ChannelBannerView::Constants::expandedHeight);
}

void channelBannerCollapsed(ui::Window& window) {
    banner(window, 0);
}

} // namespace channelpages
