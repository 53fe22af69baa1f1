// The share sheet of an invitation: the invitation's words and its link, each outcome reported
// to analytics ("invite:success", "invite:error", "invite:cancelled") with the menu's location.
#pragma once

#include "Controllers/Invite/InviteToProgramTextSource.h"
#include "Controllers/Share/ShareSheet.h"

#include <QJsonObject>
#include <QUrl>

#include <memory>

namespace ui {
class AlertController;
}

namespace ferrolin {

class InviteToProgramViewController {
public:
    struct Constants {
        static constexpr const char* location = "organization_menu";
    };

    /// The sheet; `performer` hands a chosen target to the desktop (its own by default).
    static std::shared_ptr<ui::AlertController>
    make(std::shared_ptr<InviteToProgramTextSource> textSource, const QUrl& url,
         ShareSheet::Performer performer = nullptr);

    /// The properties of an outcome's event.
    static QJsonObject trackingProperties(const QUrl& url, const ShareSheet::Outcome& outcome);
};

} // namespace ferrolin
