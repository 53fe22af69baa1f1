// Invites a colleague into the current program: asks the service for the member's invite link
// under the spinner, then opens the share sheet with the invitation over `presenter`. A failure
// shows its toast and is reported as "invite:error".
#pragma once

#include "Controllers/Share/ShareSheet.h"
#include "Models/ZRAPIError.h"

#include <QJsonObject>

#include <memory>

namespace ui {
class ViewController;
}

namespace ferrolin {

class InviteAPI;

class InviteToProgramAction {
public:
    struct Constants {
        static constexpr const char* location = "organization_menu";
    };

    /// Through `api`; `performer` goes to the sheet.
    explicit InviteToProgramAction(InviteAPI& api, ShareSheet::Performer performer = nullptr);

    void invite(const std::shared_ptr<ui::ViewController>& presenter);

    /// The properties of "invite:error".
    static QJsonObject errorProperties(const ZRAPIError& error);

private:
    InviteAPI& api_;
    ShareSheet::Performer performer_;
};

} // namespace ferrolin
