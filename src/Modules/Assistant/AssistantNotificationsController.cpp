/*
 * Loads the notifications page by page and keeps the member's place in the list while it grows
 * upwards. A request leaves through requestPage, its answer comes back to pageArrived, which
 * stores the sections, and sectionsDidUpdate then redraws and scrolls the screen. loading_,
 * currentPage_ and onLastPage_ connect these steps: loadNextPage reads them to decide whether to
 * ask and for which page. Card events go the other way, from the screen to the module, the service
 * and the analytics.
 */
#include "Modules/Assistant/AssistantNotificationsController.h"

#include "Extensions/BoundToContext.h"
#include "Lib/Storage.h"
#include "Lib/ZRAnalytics.h"
#include "Models/StringlyTypedId.h"
#include "Modules/Assistant/AssistantModuleController.h"
#include "Modules/Assistant/AssistantNotificationTableElementFactory.h"

#include <QJsonObject>

namespace ferrolin {

AssistantNotificationsController::AssistantNotificationsController(
    std::shared_ptr<AssistantAPI> api, std::shared_ptr<objectdb::Database> store)
    : AssistantController(QString::fromLatin1(Constants::notifications), std::move(api),
                          std::move(store)) {
    // Page 1 needs no completion, because only loadNextPage starts the spinner that a completion
    // would stop.
    requestPage(1, nullptr);
}

void AssistantNotificationsController::requestPage(int page, std::function<void()> completion) {
    // Set before the request leaves, so that a second drag is turned away by loadNextPage until
    // pageArrived clears the flag.
    loading_ = true;
    api()->getNotifications(
        false, pageSize, page,
        boundTo(context(), [this, page, completion](const auto& answer, const auto& error) {
            // The answer is handled before the completion, so loading_ is already false when the
            // spinner stops.
            pageArrived(page, answer, error);
            if (completion)
                completion();
        }));
}

void AssistantNotificationsController::pageArrived(
    int page, const std::optional<AssistantNotificationResponseCodable>& answer,
    const std::optional<ZRAPIError>& error) {
    loading_ = false;
    // Without an answer the paging state stays as it was. An error that does not say whether it is
    // fatal counts as not fatal and is shown.
    if (!answer) {
        // A refused session signs the member out; the list shows nothing of it.
        if (!(error && error->isFatal().value_or(false)))
            showError(error);
        return;
    }
    std::vector<AssistantSectionArrayObject::SectionPair> pairs;
    for (const AssistantNotificationInnerResponseCodable& notification : answer->notifications)
        pairs.push_back(AssistantNotificationTableElementFactory::sectionPair(notification));
    try {
        Storage::shared().writeAssistantSectionArray(pairs, sectionsSourceId(), store(), page == 1);
    } catch (const std::exception& failure) {
        showError(failure);
        return;
    }
    currentPage_ = page;
    // Compared with the full page size: 20 notifications leave paging open, 7 end it. If the list
    // holds exactly 20, page 2 arrives empty and ends it, as 0 differs from 20.
    onLastPage_ = answer->notifications.size() != size_t(pageSize);
}

void AssistantNotificationsController::loadNextPage() {
    if (onLastPage_ || loading_)
        return;
    // The base class knows a general view; the spinner and the visibility test belong to
    // AssistantNotificationsView. Without such a screen no page is requested.
    const auto screen = std::dynamic_pointer_cast<AssistantNotificationsView>(view());
    if (!screen || !screen->isItemVisible(0, 0))
        return;
    // Noted before the older page is put above it, so that sectionsDidUpdate can find the same
    // section at its new index.
    if (!sections().empty())
        topItemUUID_ = sections().front().id();
    screen->startTopSpinner();
    // A refused session signs out before the page's completion runs and takes the screen's
    // views away: the completion neither keeps the screen alive nor reaches a screen gone.
    requestPage(currentPage_ + 1, [weakScreen = std::weak_ptr<AssistantNotificationsView>(screen)] {
        if (const auto shown = weakScreen.lock())
            shown->stopTopSpinner();
    });
}

void AssistantNotificationsController::scrollDidEnd(bool draggedDownwards) {
    if (draggedDownwards)
        loadNextPage();
}

void AssistantNotificationsController::sectionsDidUpdate(const std::vector<int>&,
                                                         const std::vector<int>&,
                                                         const std::vector<int>&) {
    // With no screen there is nothing to draw; the screen reloads the list itself once it has
    // loaded.
    const std::shared_ptr<AssistantView> screen = view();
    if (!screen)
        return;
    screen->reloadData();
    screen->trackVisibleCells();
    if (sections().empty())
        return;
    // The counter is 0 until page 1 is stored and 1 afterwards, so both values mean that the first
    // page is being shown.
    if (currentPage_ <= 1) {
        // The first notification of the page sits at the bottom of the list.
        screen->scrollToItem(numberOfSections() - 1, 0);
        return;
    }
    // Brings the former top section back to view. If an older page put 40 sections above it, the
    // section noted at index 0 is now found at 40 and the list scrolls there. If it is not found,
    // no scroll is made.
    for (int index = 0; index < numberOfSections(); ++index) {
        if (topItemUUID_ && sections()[size_t(index)].id() == *topItemUUID_) {
            screen->scrollToItem(index, 0);
            return;
        }
    }
}

void AssistantNotificationsController::acknowledge(const QString& notificationId,
                                                   AssistantAcknowledgeCompletion completion) {
    api()->acknowledge(notificationId, std::move(completion));
}

void AssistantNotificationsController::cardWillDisplay(const QString& notificationId,
                                                       int section) const {
    trackCard("NotificationCard:view", notificationId, section);
}

void AssistantNotificationsController::cardTapped(const QString& notificationId,
                                                  const std::optional<QUrl>& endpoint,
                                                  int section) {
    if (const auto module = moduleController())
        module->openDeeplink(endpoint);
    // A card of a notification that came without an id has a key of its own, which names no
    // notification of the service.
    if (StringlyTypedId::parse(notificationId))
        acknowledge(notificationId, nullptr);
    // Reported whether or not the card could be acknowledged; a card without a notification id is
    // reported under its row's own id.
    trackCard("NotificationCard:tap", notificationId, section);
}

// The division drops the remainder, so sections 6 and 7 both give position 3.
void AssistantNotificationsController::trackCard(const char* event, const QString& notificationId,
                                                 int section) {
    // Each notification takes two sections: its message and its card.
    ZRAnalytics::shared()->track(QString::fromLatin1(event),
                                 QJsonObject{{u"location"_qs, u"notifications"_qs},
                                             {u"notification_id"_qs, notificationId},
                                             {u"position"_qs, section / 2}});
}

AssistantNotificationsController::SectionInsets
AssistantNotificationsController::insets(int section) const {
    if (section == 0)
        return {};
    const AssistantCollectionViewSection* model = sectionModel(section);
    // A section that shows the sender's decoration gets 45 points above it, another one 8. A
    // section whose model is not found also gets 8.
    return {model && model->showsSenderDecoration() ? 45.0 : 8.0, 0, 0, 0};
}

} // namespace ferrolin
