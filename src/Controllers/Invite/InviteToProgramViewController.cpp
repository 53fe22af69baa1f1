/*
 * Assembles a share sheet from three sources, text, link and image, and attaches a handler that
 * turns the sheet's outcome into one analytics event. The link source ignores the target and
 * returns the same URL each time.
 */
#include "Controllers/Invite/InviteToProgramViewController.h"

#include "Controllers/Share/ImageSharingSource.h"
#include "Controllers/Share/LinkSharingSource.h"
#include "Lib/ZRAnalytics.h"
#include "Models/ZRFeedContentItem.h"
#include "platform/ui/AlertController.h"

namespace ferrolin {

namespace {

/// The invitation's link for every target that takes one.
class InviteLinkSharingSource : public LinkSharingSource {
public:
    explicit InviteLinkSharingSource(QUrl url)
        : LinkSharingSource(std::make_shared<ZRFeedContentItem>(QJsonObject()), std::nullopt),
          url_(std::move(url)) {}
    std::optional<QUrl> url(const std::optional<QString>&) const override { return url_; }

private:
    QUrl url_;
};

} // namespace

// The error fields and the destination are added only when the outcome has them. Cancelling before
// choosing a target therefore sends just `location` and `trackable_url`.
QJsonObject InviteToProgramViewController::trackingProperties(const QUrl& url,
                                                              const ShareSheet::Outcome& outcome) {
    QJsonObject properties{{u"location"_qs, QString::fromLatin1(Constants::location)}};
    if (outcome.errorDescription) {
        properties.insert(u"status_code"_qs, -1);
        properties.insert(u"error_type"_qs, *outcome.errorDescription);
    }
    properties.insert(u"trackable_url"_qs, url.toString(QUrl::FullyEncoded));
    if (outcome.activityType)
        properties.insert(u"destination"_qs, *outcome.activityType);
    return properties;
}

std::shared_ptr<ui::AlertController>
InviteToProgramViewController::make(std::shared_ptr<InviteToProgramTextSource> textSource,
                                    const QUrl& url, ShareSheet::Performer performer) {
    auto link = std::make_shared<InviteLinkSharingSource>(url);
    // Reuses the link source's empty item, as an invitation has no feed item to take a picture
    // from.
    auto image = std::make_shared<ImageSharingSource>(link->item, std::nullopt);
    // An empty performer is replaced by performOnDesktop here. The handler captures `url` by value
    // because it runs after make() has returned, when the caller's reference may be gone.
    return ShareSheet::make(
        std::move(textSource), link, image,
        performer ? std::move(performer) : ShareSheet::Performer(&ShareSheet::performOnDesktop),
        [url](const ShareSheet::Outcome& outcome) {
            // Completion is tested first, so a completed outcome is a success even if it has an
            // error description; with neither, it counts as cancelled.
            const QString event = outcome.completed          ? u"invite:success"_qs
                                  : outcome.errorDescription ? u"invite:error"_qs
                                                             : u"invite:cancelled"_qs;
            ZRAnalytics::shared()->track(event, trackingProperties(url, outcome));
        });
}

} // namespace ferrolin
