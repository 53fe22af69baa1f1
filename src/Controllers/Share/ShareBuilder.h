// Shares one content item: asks the service for a trackable link, shows the share sheet with
// the item's text, link and image, and once the member completes a share records it with the
// service (an engagement) and on the stored item (its shared networks).
//
// A share goes: started ("ShareButton:tap", spinner) -> the item's image loaded into the image
// cache, when it has one -> link received or failed (spinner dismissed) -> sheet shown -> sheet
// closed (cancel, error or completed) -> engagement posted -> accepted ("ShareButton:success",
// stored item marked). Two shares may overlap, each carried by its own completions. Main
// thread only.
#pragma once

#include "Controllers/Share/ShareSheet.h"
#include "Lib/StorageProtocol.h"
#include "Models/TrackableLink.h"

#include <QJsonObject>
#include <functional>
#include <memory>
#include <optional>

namespace webimage {
class ImageManager;
}

namespace ferrolin {

class ApplicationRouterProtocol;
class LinkSharingSource;
class MobileEngagement;
class MobileEngagementsAPI;
struct ScreenClients;
class ShareBuilderDelegate;
class Tracker;
class TrackableLinksAPI;
class ZRAPIError;
class ZRFeedContentItem;
class ZRStatusAlertController;

struct ShareBuilderServices {
    std::shared_ptr<TrackableLinksAPI> trackableLinksAPI;
    std::shared_ptr<MobileEngagementsAPI> engagementsAPI;
    std::shared_ptr<webimage::ImageManager> imageManager;
    std::shared_ptr<Tracker> tracker;
    StorageProtocol* storage = nullptr;
    ZRStatusAlertController* alerts = nullptr;
    std::function<void()> showSpinner;
    std::function<void()> dismissSpinner;
    /// The store of the engagement's record; none: the default one.
    StorageProtocol::Store store;
    /// Carries out the chosen target; the desktop's own by default (tests record instead).
    ShareSheet::Performer performer;

    /// For whatever is not set: the screen's clients and store, the app's UI services.
    static ShareBuilderServices withDefaults(ShareBuilderServices services,
                                             const ScreenClients& clients);
};

class ShareBuilder : public std::enable_shared_from_this<ShareBuilder> {
public:
    /// What a share reaches; by default the router's clients and store and the app's UI
    /// services.
    using Services = ShareBuilderServices;

    static std::shared_ptr<ShareBuilder> make(std::shared_ptr<ApplicationRouterProtocol> router,
                                              Services services = {});

    /// Held weakly; without a delegate a share does nothing at all.
    void setDelegate(std::weak_ptr<ShareBuilderDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    /// Starts a share of `item`; returns at once.
    void share(const std::shared_ptr<ZRFeedContentItem>& item);

private:
    ShareBuilder(std::shared_ptr<ApplicationRouterProtocol> router, Services services);

    void requestLink(const std::shared_ptr<ZRFeedContentItem>& item);
    void handleTrackableLinkError(const ZRAPIError& error,
                                  const std::shared_ptr<ZRFeedContentItem>& item);
    void presentActivitySheet(const std::optional<TrackableLink>& link,
                              const std::shared_ptr<ZRFeedContentItem>& item);
    void sheetEnded(const std::shared_ptr<LinkSharingSource>& linkSource,
                    const std::shared_ptr<ZRFeedContentItem>& item,
                    const ShareSheet::Outcome& outcome);
    void postEngagement(const std::shared_ptr<ZRFeedContentItem>& item, const QString& shareChannel,
                        const std::optional<QUrl>& url);
    void handleEngagementResult(const MobileEngagement& engagement,
                                const std::shared_ptr<ZRFeedContentItem>& item);
    void track(const QString& event, const QJsonObject& properties);

    std::weak_ptr<ShareBuilderDelegate> delegate_;
    std::shared_ptr<ApplicationRouterProtocol> router_;
    Services services_;
};

} // namespace ferrolin
