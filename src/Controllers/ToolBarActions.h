// Carries out the tool-bar actions of content items: like and bookmark written into the stored
// item at once and set back when the request fails, the likes list, comments, share and the
// details drawer, with guests and members still registering held back from what needs an
// active membership.
//
// One per feed screen (with the screen as delegate) or per short list (without). It keeps no
// state between taps: the reaction state lives in the stored item, which every card and screen
// observes. Reaction completions hold the item and the previous flag, not this object, so a
// set-back happens also after it is gone. Main thread only.
#pragma once

#include "API/ZRReactionType.h"
#include "Controllers/Share/ShareBuilderDelegate.h"
#include "Lib/StorageProtocol.h"
#include "Models/UserStatus.h"
#include "Views/ToolBarActionsController.h"

#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class ApplicationRouterProtocol;
class FeedItemTrackingProperties;
class SessionCache;
class ShareBuilder;
class ToolBarActionsDelegate;
class Tracker;
class ZRFeedCardDrawerViewController;
class ZRFeedItem;
class ZRReactionsAPIFactory;
class ZRStatusAlertController;

struct ToolBarActionsServices {
    ZRReactionsAPIFactory* reactions = nullptr;
    StorageProtocol* storage = nullptr;
    StorageProtocol::Store store;
    SessionCache* session = nullptr;
    ZRStatusAlertController* alerts = nullptr;
    std::shared_ptr<Tracker> tracker;
    /// Whether the internet can be reached; the desktop's reachability by default.
    std::function<bool()> isReachable;
    std::shared_ptr<ShareBuilder> shareBuilder;
    std::shared_ptr<ZRFeedCardDrawerViewController> drawer;
};

class ToolBarActions : public ToolBarActionsController,
                       public ShareBuilderDelegate,
                       public std::enable_shared_from_this<ToolBarActions> {
public:
    enum class ActiveStatusAction { like, share, comment, likesList };

    struct Constants {
        static constexpr const char* reactionTypeKey = "reaction_type";
        static constexpr const char* reactionCountKey = "reaction_count";
    };

    /// What the actions reach; by default the router's store and clients
    /// and the app's UI services.
    using Services = ToolBarActionsServices;

    static std::shared_ptr<ToolBarActions> make(std::shared_ptr<ApplicationRouterProtocol> router,
                                                std::weak_ptr<ToolBarActionsDelegate> delegate,
                                                Services services = {});

    std::shared_ptr<FeedItemTrackingProperties> trackingProperties;
    const std::shared_ptr<ShareBuilder>& shareBuilder() const { return services_.shareBuilder; }
    const std::shared_ptr<ZRFeedCardDrawerViewController>& drawerViewController() const {
        return services_.drawer;
    }

    void likeTapped(ui::Button& button, const std::shared_ptr<ZRFeedContentItem>& item) override;
    void likesListTapped(const std::shared_ptr<ZRFeedContentItem>& item) override;
    void commentTapped(const std::shared_ptr<ZRFeedContentItem>& item) override;
    void bookmarkTapped(const std::shared_ptr<ZRFeedContentItem>& item) override;
    void shareTapped(const std::shared_ptr<ZRFeedContentItem>& item) override;
    void menuTapped(const std::shared_ptr<ZRFeedContentItem>& item) override;

    QJsonObject shareTrackingProperties(const ZRFeedContentItem& item) override;

    /// The text that tells a member of `status` why `action` is refused; none for active.
    static std::optional<QString> statusAlertText(ActiveStatusAction action, UserStatus status);

private:
    ToolBarActions(std::shared_ptr<ApplicationRouterProtocol> router,
                   std::weak_ptr<ToolBarActionsDelegate> delegate, Services services);

    /// True when the member may take `action`; otherwise shows why and returns false.
    bool passesMembershipGate(ActiveStatusAction action);
    QJsonObject itemProperties(const ZRFeedItem& item) const;
    /// The same, without the position while a content screen is on top.
    QJsonObject eventItemProperties(const ZRFeedItem& item) const;
    void track(const QString& event, const QJsonObject& properties);
    /// Sends the reaction of `type` (like or bookmark) on or off and stores it at once.
    void toggleReaction(ZRReactionType type, const std::shared_ptr<ZRFeedContentItem>& item,
                        bool wasOn);
    /// Writes flags into the stored item; an item that is not stored is left alone.
    static void storeFlags(StorageProtocol* storage, const StorageProtocol::Store& store,
                           qint64 itemId, std::optional<bool> liked,
                           std::optional<bool> bookmarked);

    std::shared_ptr<ApplicationRouterProtocol> router_;
    std::weak_ptr<ToolBarActionsDelegate> delegate_;
    Services services_;
};

} // namespace ferrolin
