// One tenant of the service: its ids, slug, name, brand, branding colours and images, feature
// flags, policy links and profile rules.
//
// Built from one element of the "programs" array of the service's answers, and kept between
// launches as a keyed archive under the class name "Program". Ids arrive as text holding a
// decimal integer; a program without a usable "id", "default_content_channel_id" or "slug"
// is not built. Every other member falls back to its default when it is absent or mistyped.
// A program never changes after it is built.
#pragma once

#include "Models/ProfileField.h"
#include "platform/storage/Coding.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace storage {
class KeyedUnarchiver;
}

namespace ferrolin {

class Program : public storage::Coding {
public:
    static constexpr const char* archiveName = "Program";

    /// The program of one JSON program object, or nothing without a usable id, default
    /// channel id or slug.
    static std::optional<Program> fromJSON(const QJsonObject& json);
    /// The programs of the "programs" array of `body`, skipping those that do not build; nothing
    /// when "programs" is missing or not an array of objects.
    static std::optional<std::vector<Program>> programs(const QJsonObject& body);
    /// The program of a keyed archive's values; null when an archived id is unreadable text.
    static std::shared_ptr<const Program> fromArchive(const storage::KeyedUnarchiver& coder);

    /// `programId` as decimal text.
    std::optional<QString> programIdString() const { return QString::number(programId); }

    QString archiveClassName() const override { return QString::fromLatin1(archiveName); }
    void encode(storage::KeyedArchiver& coder) const override;

    qint64 programId = 0;
    qint64 defaultContentChannelId = 0;
    QString slug;
    std::optional<QString> name;
    std::optional<QString> programDescription;
    std::optional<QUrl> logoImageUrl;
    bool allowMobileSubmission = false;
    bool contentViewedEnabled = false;
    std::optional<qint64> brandId;
    std::optional<QString> brandName;
    std::set<ProfileField> hiddenProfileFields;
    /// Hexadecimal RGB as the service sends it, with or without "#".
    std::optional<QString> primaryColor;
    std::optional<QString> secondaryColor;
    std::optional<QUrl> wallpaperImageUrl;
    std::optional<QUrl> blurredWallpaperImageUrl;
    std::optional<QUrl> iconImageUrl;
    std::optional<QUrl> sideMenuHeaderImageUrl;
    bool biometricAuthEnabled = false;
    bool gdprEnabled = false;
    std::optional<QUrl> tameruneRootUrl;
    std::optional<QUrl> emailPreferenceUrl;
    bool hideProgramNameOnLogin = false;
    std::optional<QStringList> noteCardColors;
    std::optional<QStringList> gdprContacts;
};

} // namespace ferrolin
