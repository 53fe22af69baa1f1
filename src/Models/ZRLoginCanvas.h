// What every stage of one sign-in flow shares: the header, the description, the login options
// and the extra buttons (the guest-access button among them).
#pragma once

#include "Models/ZRButtonModel.h"
#include "Models/ZRLoginOptionPill.h"

#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace ferrolin {

class ZRLoginCanvas {
public:
    /// The identifiers that give a canvas button a fixed role.
    struct ButtonIdentifier {
        static constexpr const char* guest = "guest";
    };

    explicit ZRLoginCanvas(const QJsonObject& json);

    /// The first button whose identifier is "guest".
    std::optional<ZRButtonModel> guestButton() const;

    /// Percent-decoded; "" when absent or malformed.
    QString header;
    QString description;
    std::vector<std::shared_ptr<ZRLoginOptionPill>> pills;
    std::vector<ZRButtonModel> buttons;
};

} // namespace ferrolin
