// The service's answer whether this build of the app serves any number of programs
// (multi-tenant) or a fixed list. Kept by the session across launches as a keyed archive under
// the class name "BootstrapModel".
#pragma once

#include "platform/storage/Coding.h"

#include <QJsonObject>

#include <memory>
#include <optional>

namespace storage {
class KeyedUnarchiver;
}

namespace ferrolin {

class BootstrapModel : public storage::Coding {
public:
    static constexpr const char* archiveName = "BootstrapModel";

    explicit BootstrapModel(bool isMultitenant) : isMultitenant(isMultitenant) {}

    /// The answer of a bootstrap body, or nothing unless "mobile_app" is an object holding the
    /// flag "is_multitenant".
    static std::optional<BootstrapModel> fromJSON(const QJsonObject& body);
    /// The answer of a keyed archive's values; a missing flag reads as false.
    static std::shared_ptr<const BootstrapModel> fromArchive(const storage::KeyedUnarchiver& coder);

    QString archiveClassName() const override { return QString::fromLatin1(archiveName); }
    void encode(storage::KeyedArchiver& coder) const override;

    bool operator==(const BootstrapModel& other) const {
        return isMultitenant == other.isMultitenant;
    }

    bool isMultitenant = false;
};

} // namespace ferrolin
