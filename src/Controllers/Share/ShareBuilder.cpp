/*
 * Runs a share as a chain of asynchronous steps: share() waits for the image, requestLink() asks
 * for the link, presentActivitySheet() shows the sheet, sheetEnded() sorts its outcome and
 * postEngagement() reports a completed one. The builder keeps no state about a running share; the
 * item and the link sources travel in the callbacks' captures. Image and service callbacks hold
 * the builder strongly, the sheet's completion holds it weakly. The delegate is locked afresh
 * where its properties are needed, because it may go away between steps.
 */
#include "Controllers/Share/ShareBuilder.h"

#include "API/MobileEngagementsAPI.h"
#include "API/TrackableLinksAPI.h"
#include "Controllers/Share/ImageSharingSource.h"
#include "Controllers/Share/LinkSharingSource.h"
#include "Controllers/Share/ShareBuilderDelegate.h"
#include "Controllers/Share/TextSharingSource.h"
#include "Lib/Storage.h"
#include "Lib/ZRAnalytics.h"
#include "Models/MobileEngagement.h"
#include "Models/ZRAPIError.h"
#include "Models/ZRFeedContentItem.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "Views/ZRSpinner.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ViewController.h"
#include "platform/webimage/ImageManager.h"

namespace ferrolin {

// Fills the gaps in its own copy, so whatever the caller set wins. The store member is left as
// given, since an empty one has a meaning of its own.
ShareBuilderServices ShareBuilderServices::withDefaults(ShareBuilderServices services,
                                                        const ScreenClients& clients) {
    if (!services.trackableLinksAPI)
        services.trackableLinksAPI = clients.trackableLinks;
    if (!services.engagementsAPI)
        services.engagementsAPI = clients.engagements;
    if (!services.imageManager)
        services.imageManager = webimage::ImageManager::shared();
    if (!services.tracker)
        services.tracker = ZRAnalytics::shared();
    if (!services.storage)
        services.storage = clients.storage;
    if (!services.alerts)
        services.alerts = &ZRStatusAlertController::shared();
    // An empty std::function tests false like a null pointer, but calling it throws, so the
    // spinner hooks and the performer need a default before a share starts.
    if (!services.showSpinner)
        services.showSpinner = [] { ZRSpinner::sharedInstance().show(); };
    if (!services.dismissSpinner)
        services.dismissSpinner = [] { ZRSpinner::sharedInstance().dismiss(); };
    if (!services.performer)
        services.performer = &ShareSheet::performOnDesktop;
    return services;
}

// The clients are read first because the router pointer is moved into the constructor afterwards.
// The constructor is private, which rules out std::make_shared, and the object must be owned by a
// shared_ptr for shared_from_this() in the later steps to work.
std::shared_ptr<ShareBuilder> ShareBuilder::make(std::shared_ptr<ApplicationRouterProtocol> router,
                                                 Services services) {
    const ScreenClients clients = ApplicationRouterProtocol::screenServicesOf(router.get()).clients;
    return std::shared_ptr<ShareBuilder>(new ShareBuilder(
        std::move(router), ShareBuilderServices::withDefaults(std::move(services), clients)));
}

ShareBuilder::ShareBuilder(std::shared_ptr<ApplicationRouterProtocol> router, Services services)
    : router_(std::move(router)), services_(std::move(services)) {}

void ShareBuilder::share(const std::shared_ptr<ZRFeedContentItem>& item) {
    const std::shared_ptr<ShareBuilderDelegate> delegate = delegate_.lock();
    if (!delegate || !item)
        return;
    track(u"ShareButton:tap"_qs, delegate->shareTrackingProperties(*item));
    // Shown before the request starts, so that a request refused within the call (no current
    // program) still dismisses it.
    services_.showSpinner();
    if (item->shareableImageUrl) {
        // The load only puts the image into the cache, where the image source reads it.
        auto self = shared_from_this();
        services_.imageManager->loadImage(*item->shareableImageUrl, 0,
                                          [self, item](const ui::Image&, const QByteArray&,
                                                       const std::optional<net::NetworkError>&,
                                                       webimage::ImageCache::CacheType,
                                                       bool finished, const std::optional<QUrl>&) {
                                              // Going on before the load has finished could
                                              // request more than one link for the same share. The
                                              // error argument is ignored, so a load that finished
                                              // with a failure still leads to the link request.
                                              if (finished)
                                                  self->requestLink(item);
                                          });
    } else {
        requestLink(item);
    }
}

void ShareBuilder::requestLink(const std::shared_ptr<ZRFeedContentItem>& item) {
    // Captured strongly, so the pending callback keeps the builder alive even if its owner has let
    // go of it meanwhile.
    auto self = shared_from_this();
    services_.trackableLinksAPI->createTrackableLink(
        *item, [self, item](const TrackableLinksAPI::Result& result) {
            if (const auto* error = std::get_if<ZRAPIError>(&result))
                self->handleTrackableLinkError(*error, item);
            else
                self->presentActivitySheet(std::get<TrackableLink>(result), item);
        });
}

void ShareBuilder::handleTrackableLinkError(const ZRAPIError& error,
                                            const std::shared_ptr<ZRFeedContentItem>& item) {
    services_.dismissSpinner();
    // Both addresses must be present to go on. With no link, SocialSharingSource::url() then
    // returns externalContentUrl whichever target is chosen. This path shows no alert and tracks
    // no error.
    if (item->externalContentUrl && item->backgroundImageUrl) {
        // Shared without a link: the sources give the item's own address.
        presentActivitySheet(std::nullopt, item);
        return;
    }
    // The member learns why nothing opens.
    services_.alerts->showError(error);
    // The alert does not depend on the delegate, so it is shown even when the delegate has gone;
    // the event needs the delegate's properties and is dropped.
    const std::shared_ptr<ShareBuilderDelegate> delegate = delegate_.lock();
    if (!delegate)
        return;
    QJsonObject properties = delegate->shareTrackingProperties(*item);
    properties.insert(u"error_type"_qs, error.title());
    properties.insert(u"status_code"_qs, error.code());
    track(u"ShareButton:error"_qs, properties);
}

void ShareBuilder::presentActivitySheet(const std::optional<TrackableLink>& link,
                                        const std::shared_ptr<ZRFeedContentItem>& item) {
    auto text = std::make_shared<TextSharingSource>(item, link);
    auto image =
        std::make_shared<ImageSharingSource>(item, link, services_.imageManager->imageCache());
    auto linkSource = std::make_shared<LinkSharingSource>(item, link);
    // The sheet must not keep the builder alive: if the owner releases it while the sheet is open,
    // the outcome is dropped. The link source is held by the sheet's target actions, so its weak
    // pointer still locks while one of them runs.
    std::weak_ptr<ShareBuilder> weakSelf = weak_from_this();
    std::weak_ptr<LinkSharingSource> weakLink = linkSource;
    auto sheet = ShareSheet::make(text, linkSource, image, services_.performer,
                                  [weakSelf, weakLink, item](const ShareSheet::Outcome& outcome) {
                                      if (auto self = weakSelf.lock())
                                          self->sheetEnded(weakLink.lock(), item, outcome);
                                  });
    // After a link error the spinner has already been dismissed once, so the hook must bear a
    // second call.
    services_.dismissSpinner();
    if (ui::ViewController* top = router_ ? router_->topMostVisibleViewController() : nullptr)
        top->present(sheet, true);
}

void ShareBuilder::sheetEnded(const std::shared_ptr<LinkSharingSource>& linkSource,
                              const std::shared_ptr<ZRFeedContentItem>& item,
                              const ShareSheet::Outcome& outcome) {
    // What was not completed is a cancel when it has no description and an error when it has one.
    // Cancel's outcome (no activity, false, no description) tracks "ShareButton:cancel"; a mail
    // that nothing took (mail, false, a text) tracks "ShareButton:error" with that text as
    // error_type.
    if (!outcome.completed) {
        const std::shared_ptr<ShareBuilderDelegate> delegate = delegate_.lock();
        if (!delegate)
            return;
        QJsonObject properties = delegate->shareTrackingProperties(*item);
        if (!outcome.errorDescription) {
            track(u"ShareButton:cancel"_qs, properties);
            return;
        }
        properties.insert(u"error_type"_qs, *outcome.errorDescription);
        // This failure has no service error behind it, so a fixed value fills the property that a
        // link error fills with error.code().
        properties.insert(u"status_code"_qs, -1);
        track(u"ShareButton:error"_qs, properties);
        return;
    }
    // A completed share tracks nothing yet: its success event waits until the service has accepted
    // the engagement.
    if (!linkSource || !outcome.activityType)
        return;
    // The address is worked out again for the same activity, so the one recorded is the one the
    // target was given.
    postEngagement(item, *outcome.activityType, linkSource->url(outcome.activityType));
}

void ShareBuilder::postEngagement(const std::shared_ptr<ZRFeedContentItem>& item,
                                  const QString& shareChannel, const std::optional<QUrl>& url) {
    // Without an address no engagement is posted, and so neither the success event nor the mark on
    // the stored item follows.
    if (!url)
        return;
    QVariantMap info;
    info.insert(QString::fromLatin1(MobileEngagementsAPI::Constants::shareChannel), shareChannel);
    // Just the first of the item's channels is sent; when there is none the key is left out rather
    // than sent empty.
    if (!item->contentChannelIDs.isEmpty())
        info.insert(QString::fromLatin1(MobileEngagementsAPI::Constants::contentChannelId),
                    item->contentChannelIDs.first());
    info.insert(QString::fromLatin1(MobileEngagementsAPI::Constants::trackableURL), *url);
    auto self = shared_from_this();
    services_.engagementsAPI->postEngagement(
        *item, info, [self, item](const MobileEngagementsAPI::Result& result) {
            if (const auto* engagement = std::get_if<MobileEngagement>(&result))
                self->handleEngagementResult(*engagement, item);
        });
}

void ShareBuilder::handleEngagementResult(const MobileEngagement& engagement,
                                          const std::shared_ptr<ZRFeedContentItem>& item) {
    const std::shared_ptr<ShareBuilderDelegate> delegate = delegate_.lock();
    if (!delegate)
        return;
    QJsonObject properties = delegate->shareTrackingProperties(*item);
    // The first share intent decides trackable_url: a missing address removes what the delegate
    // put there, an empty one leaves the delegate's value, and a non-empty one replaces it. With
    // no intents the delegate's properties go out unchanged.
    if (!engagement.shareIntents.empty()) {
        const std::optional<QUrl>& shared = engagement.shareIntents.front().trackableURL;
        if (!shared)
            properties.remove(u"trackable_url"_qs);
        else if (!shared->toString().isEmpty())
            properties.insert(u"trackable_url"_qs, shared->toString());
    }
    // Tracked before the store is touched, so that an exception from the update cannot cost the
    // event.
    track(u"ShareButton:success"_qs, properties);
    try {
        services_.storage->updateFeedItem(item->Id, std::nullopt, std::nullopt, std::nullopt,
                                          engagement.channel, services_.store);
    } catch (const std::exception&) {
        // Not stored here (another feed's item, or no store): nothing to mark.
    }
}

void ShareBuilder::track(const QString& event, const QJsonObject& properties) {
    services_.tracker->track(event, properties);
}

} // namespace ferrolin
