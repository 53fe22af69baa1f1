/*
 * Turns an invite request into either a share sheet or a toast with an analytics event. The
 * spinner goes up before the link is requested and comes down at the end of the completion, on
 * success and failure alike. The completion captures the presenter and performer but not `this`,
 * so it doesn't depend on the action object still existing.
 */
#include "Controllers/Invite/InviteToProgramAction.h"

#include "API/InviteAPI.h"
#include "Controllers/Invite/InviteToProgramViewController.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Views/ZRSpinner.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/foundation/URLHelpers.h"
#include "platform/ui/AlertController.h"

namespace ferrolin {

InviteToProgramAction::InviteToProgramAction(InviteAPI& api, ShareSheet::Performer performer)
    : api_(api), performer_(std::move(performer)) {}

QJsonObject InviteToProgramAction::errorProperties(const ZRAPIError& error) {
    return QJsonObject{{u"location"_qs, QString::fromLatin1(Constants::location)},
                       {u"status_code"_qs, error.code()},
                       {u"error_type"_qs, error.title()}};
}

void InviteToProgramAction::invite(const std::shared_ptr<ui::ViewController>& presenter) {
    ZRSpinner::sharedInstance().show();
    // A local copy, since capturing the member would capture `this`.
    const ShareSheet::Performer performer = performer_;
    // The completion keeps the presenter until it has run.
    api_.createInviteLink([presenter, performer](const InviteAPI::Result& result) {
        // Gathers both kinds of failure, a service error and an unusable link, so that they are
        // reported in one place below.
        std::optional<ZRAPIError> failure;
        if (const auto* error = std::get_if<ZRAPIError>(&result)) {
            failure = *error;
        } else {
            const std::optional<QUrl> url = foundation::URLHelpers::url(std::get<QString>(result));
            // Text that parses but has no scheme, such as a bare path, can't be opened by a
            // recipient and counts as an incorrect response. With a null presenter a good link
            // opens nothing and reports no failure.
            if (!url || url->scheme().isEmpty())
                failure = ZRAPIError::incorrectResponseError();
            else if (presenter)
                presenter->present(
                    InviteToProgramViewController::make(
                        std::make_shared<InviteToProgramTextSource>(SessionCache::sharedInstance()),
                        *url, performer),
                    true);
        }
        if (failure) {
            ZRStatusAlertController::shared().showError(failure);
            ZRAnalytics::shared()->track(u"invite:error"_qs, errorProperties(*failure));
        }
        ZRSpinner::sharedInstance().dismiss();
    });
}

} // namespace ferrolin
