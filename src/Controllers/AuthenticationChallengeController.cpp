/*
 * Builds the alert in two stages and turns the member's choice into a credential or nothing. make
 * stores the handler and then adds fields and actions; the actions read the handler and the fields
 * only when one is chosen.
 */
#include "Controllers/AuthenticationChallengeController.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/Localizable.h"
#include "Extensions/V321.h"

namespace ferrolin {

// The way to get a usable prompt: the constructor sets just the title and message, so an alert
// built directly has no fields or buttons.
std::shared_ptr<AuthenticationChallengeController>
AuthenticationChallengeController::make(AuthenticationHandler authenticationHandler,
                                        const QString& host) {
    auto alert = std::make_shared<AuthenticationChallengeController>(host);
    alert->authenticationHandler_ = std::move(authenticationHandler);
    alert->configureAlert();
    return alert;
}

// An empty host leaves the standard message alone; host "h" gives the message, a line break, then
// "h".
AuthenticationChallengeController::AuthenticationChallengeController(const QString& host)
    : ui::AlertController(V321::authenticationTitle(),
                          host.isEmpty() ? V321::authenticationMessage()
                                         : V321::authenticationMessage() + u'\n' + host,
                          ui::AlertController::Style::Alert) {}

void AuthenticationChallengeController::configureAlert() {
    // The order of the two fields is a rule: enteredCredential takes the first as the user name
    // and the last as the password. A field added after them would be read as the password.
    addTextField([](ui::TextField& field) {
        field.setPlaceholder(V321::authenticationUsernamePlaceholder());
    });
    addTextField([](ui::TextField& field) {
        field.setPlaceholder(V321::authenticationPasswordPlaceholder());
        field.setSecureTextEntry(true);
    });
    // The actions hold the alert weakly: it owns them. Their handlers run after the dismissal,
    // while the dismissing transition still keeps the alert alive.
    auto handlerOf = [this](bool confirmed) {
        return boundTo(this, [this, confirmed] {
            // A copy: the answer may end the alert's life.
            if (const auto handler = authenticationHandler_)
                handler(confirmed ? enteredCredential() : std::nullopt);
        });
    };
    addAction(std::make_shared<ui::AlertAction>(Localizable::genericAlertOk(),
                                                ui::AlertAction::Style::Default, handlerOf(true)));
    // Cancel has the same style as OK; only the flag given to handlerOf tells them apart, and
    // false makes the handler receive nothing.
    addAction(std::make_shared<ui::AlertAction>(Localizable::genericAlertCancel(),
                                                ui::AlertAction::Style::Default, handlerOf(false)));
}

std::optional<net::URLCredential> AuthenticationChallengeController::enteredCredential() {
    // Calling front or back on an empty list is undefined, hence the check before them.
    const std::vector<ui::TextField*>& fields = textFields();
    if (fields.empty())
        return std::nullopt;
    return net::URLCredential::withUser(fields.front()->text(), fields.back()->text(),
                                        net::URLCredential::Persistence::none);
}

} // namespace ferrolin
