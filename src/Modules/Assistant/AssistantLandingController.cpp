/*
 * Turns the assistant's notifications into cards for the landing screen and passes taps and
 * clearing on to the API. loadLanding leads to loadNotifications, at once or after the bootstrap
 * request, and a load ends in finish, which tells the screen either the cards or an error. The
 * answers of a load are bound to context_, so they are dropped once the controller is gone.
 */
#include "Modules/Assistant/AssistantLandingController.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/DateZR.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Models/AssistantSearchResult.h"
#include "platform/foundation/PercentEncoding.h"

#include <QJsonObject>

namespace ferrolin {

// The session cache is held by reference, so it must outlive this controller.
AssistantLandingController::AssistantLandingController(
    std::shared_ptr<AssistantAPILandingProtocol> assistantApi, SessionCache& sessionCache)
    : assistantApi_(std::move(assistantApi)), sessionCache_(sessionCache) {}

void AssistantLandingController::loadLanding() {
    if (sessionCache_.assistantBootstrap()) {
        loadNotifications();
        return;
    }
    assistantApi_->getBootstrap(
        boundTo(&context_, [this](const auto&, const std::optional<ZRAPIError>& error) {
            if (error)
                finish(std::nullopt, error);
            else
                loadNotifications();
        }));
}

void AssistantLandingController::loadNotifications() {
    assistantApi_->getLandingNotifications(
        boundTo(&context_, [this](const std::optional<AssistantNotificationResponseCodable>& answer,
                                  const std::optional<ZRAPIError>& error) {
            // A missing answer counts as a failure even when no error came with it; a response
            // error is put in then, so that finish gets either a model or an error.
            if (!answer) {
                finish(std::nullopt, error ? error : ZRAPIError::incorrectResponseError());
                return;
            }
            AssistantLandingNotificationsViewModel model;
            // Taken once, so that the ages on all cards are measured from the same moment.
            const QDateTime now = QDateTime::currentDateTimeUtc();
            for (size_t index = 0; index < answer->notifications.size(); ++index)
                model.notificationsRows.push_back(
                    rowViewModel(answer->notifications[index], int(index), now));
            if (answer->meta && answer->meta->page)
                model.totalRecords = answer->meta->page->totalRecords;
            for (const AssistantLandingRowViewModel& row : model.notificationsRows)
                trackCard("NotificationCard:view", row);
            finish(model, std::nullopt);
        }));
}

void AssistantLandingController::finish(
    const std::optional<AssistantLandingNotificationsViewModel>& model,
    const std::optional<ZRAPIError>& error) {
    if (const std::shared_ptr<AssistantLandingViewProtocol> view = view_.lock())
        view->didLoadNotifications(model, error);
}

// The completion is passed on as it is, not bound to context_. Without an id it is called before
// this method returns, and the tap is tracked in both cases.
void AssistantLandingController::notificationTapped(const AssistantLandingRowViewModel& row,
                                                    AssistantAcknowledgeCompletion completion) {
    if (row.id)
        assistantApi_->acknowledge(QString::number(*row.id), std::move(completion));
    else if (completion)
        completion(ZRAPIError::incorrectRequestError());
    trackCard("NotificationCard:tap", row);
}

void AssistantLandingController::clearAllNotifications(AssistantAcknowledgeCompletion completion) {
    assistantApi_->acknowledgeAll(std::move(completion));
}

AssistantLandingRowViewModel AssistantLandingController::rowViewModel(
    const AssistantNotificationInnerResponseCodable& notification, int position,
    const QDateTime& now) {
    AssistantLandingRowViewModel row;
    if (notification.id)
        row.id = notification.id->intValue;
    const std::optional<QString> attribution = notification.attributionText();
    if (attribution)
        row.source = *attribution;
    if (const std::optional<QDateTime> updated = notification.updatedAt()) {
        // The separator goes in only between two parts: the attribution "News" with a date gives
        // "News", the separator and the age; a date alone gives just the age.
        if (attribution)
            row.source += u" \u2219 "_qs;
        row.source += DateZR::relativeTimeText(*updated, now);
    }
    // Text that cannot be decoded gives an empty body; the card is still made.
    row.body = foundation::PercentEncoding::removing(notification.encodedText).value_or(QString());
    if (const std::optional<AssistantSubjectResponseCodable>& subject = notification.subject) {
        row.endPoint = AssistantSearchResult::urlOf(subject->endpoint);
        row.imageUrl = subject->imageUrl;
        if (subject->imageBackgroundColorString)
            row.imageBackgroundColor = ColorPalette::fromHex(*subject->imageBackgroundColorString);
    }
    row.position = position;
    return row;
}

void AssistantLandingController::trackCard(const char* event,
                                           const AssistantLandingRowViewModel& row) {
    QJsonObject properties{{u"location"_qs, u"assistant"_qs}, {u"position"_qs, row.position}};
    // A card without an id is still reported, by its position alone, which loadNotifications
    // counts from 0.
    if (row.id)
        properties.insert(u"notification_id"_qs, *row.id);
    ZRAnalytics::shared()->track(QString::fromLatin1(event), properties);
}

} // namespace ferrolin
