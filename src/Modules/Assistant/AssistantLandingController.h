// The presenter of the assistant's landing screen. A load first makes sure the assistant's
// bootstrap is in the session (asking for it only while none is stored), then asks for the 10
// newest unacknowledged notifications and hands the screen one card per notification; a
// failing step ends the load with its error. Each card handed over is reported once.
#pragma once

#include "API/AssistantAPI.h"
#include "API/ClientContext.h"
#include "Views/Assistant/Landing/AssistantLandingNotificationsViewModel.h"

#include <QDateTime>

#include <memory>

namespace ferrolin {

class SessionCache;

class AssistantLandingController {
public:
    AssistantLandingController(std::shared_ptr<AssistantAPILandingProtocol> assistantApi,
                               SessionCache& sessionCache);

    void setView(std::weak_ptr<AssistantLandingViewProtocol> view) { view_ = std::move(view); }

    void loadLanding();
    /// Acknowledges the card's notification and reports the tap at once. A card without an
    /// id sends nothing; its completion gets the request-parameters error.
    void notificationTapped(const AssistantLandingRowViewModel& row,
                            AssistantAcknowledgeCompletion completion);
    /// Acknowledges every notification; `completion` (optional) hears of the outcome.
    void clearAllNotifications(AssistantAcknowledgeCompletion completion = nullptr);

    /// The card of `notification` at `position`, its age measured at `now`.
    static AssistantLandingRowViewModel
    rowViewModel(const AssistantNotificationInnerResponseCodable& notification, int position,
                 const QDateTime& now = QDateTime::currentDateTimeUtc());

private:
    void loadNotifications();
    void finish(const std::optional<AssistantLandingNotificationsViewModel>& model,
                const std::optional<ZRAPIError>& error);
    static void trackCard(const char* event, const AssistantLandingRowViewModel& row);

    std::weak_ptr<AssistantLandingViewProtocol> view_;
    std::shared_ptr<AssistantAPILandingProtocol> assistantApi_;
    SessionCache& sessionCache_;
    ClientContext context_;
};

} // namespace ferrolin
