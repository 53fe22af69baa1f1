// The notifications list of the assistant: asks for pages of 20 notifications, writes each
// notification as a pair of sections on top of the list (a page's last notification topmost,
// every further page above what is shown) and asks for the next page when the member drags
// the top of the list down. A card tap opens its link and acknowledges its notification.
//
// Paging: one page request at a time; the page counter advances only once a page is stored, so
// a failed page is asked for again; a page of fewer than 20 notifications is the last.
#pragma once

#include "Modules/Assistant/AssistantController.h"

#include <QUrl>

#include <functional>
#include <optional>

namespace ferrolin {

class AssistantNotificationsController : public AssistantController {
public:
    static constexpr int pageSize = 20;

    /// The insets of a section of the list, in points.
    struct SectionInsets {
        double top = 0;
        double left = 0;
        double bottom = 0;
        double right = 0;
        bool operator==(const SectionInsets&) const = default;
    };

    /// Binds to the "notifications" section array and asks for the first page at once.
    AssistantNotificationsController(std::shared_ptr<AssistantAPI> api,
                                     std::shared_ptr<objectdb::Database> store);

    int currentPage() const { return currentPage_; }
    bool onLastPage() const { return onLastPage_; }
    bool isLoading() const { return loading_; }

    /// Asks for the next page when the top of the list is on screen, no page is loading and
    /// the last page has not arrived.
    void loadNextPage();
    /// A drag of the list (or the deceleration after it) ended; `draggedDownwards` when the
    /// content moved towards the top of the list.
    void scrollDidEnd(bool draggedDownwards);
    /// Sends the acknowledgement of the notification `notificationId`; nothing changes here.
    void acknowledge(const QString& notificationId, AssistantAcknowledgeCompletion completion);
    /// A card of `section` showing notification `notificationId` is about to be displayed.
    void cardWillDisplay(const QString& notificationId, int section) const;
    /// A card of `section` was tapped: opens its link, acknowledges its notification (when the
    /// card has one) and reports the tap.
    void cardTapped(const QString& notificationId, const std::optional<QUrl>& endpoint,
                    int section);
    SectionInsets insets(int section) const;

protected:
    void sectionsDidUpdate(const std::vector<int>& deleted, const std::vector<int>& added,
                           const std::vector<int>& modified) override;

private:
    void requestPage(int page, std::function<void()> completion);
    void pageArrived(int page, const std::optional<AssistantNotificationResponseCodable>& answer,
                     const std::optional<ZRAPIError>& error);
    static void trackCard(const char* event, const QString& notificationId, int section);

    std::optional<QString> topItemUUID_;
    int currentPage_ = 0;
    bool onLastPage_ = false;
    bool loading_ = false;
};

} // namespace ferrolin
