// An avatar as the service describes it: an optional image URL and a background colour sent
// as hex text ("#4A90E2"). Part of every profile, every reaction and every content item.
//
// Building one never fails: a colour that is missing or not text is the palette's image
// background blue, and a URL that is missing or invalid is absent. Kept inside an archived
// profile under the class name "AvatarModel".
#pragma once

#include "platform/storage/Coding.h"
#include "platform/ui/Color.h"

#include <QJsonObject>
#include <QUrl>

#include <memory>
#include <optional>

namespace storage {
class KeyedUnarchiver;
}

namespace ferrolin {

class AvatarModel : public storage::Coding {
public:
    static constexpr const char* archiveName = "AvatarModel";

    AvatarModel(std::optional<QUrl> url, ui::Color color) : color(color), url(std::move(url)) {}

    /// The avatar of one JSON avatar object.
    static AvatarModel fromJSON(const QJsonObject& json);
    /// The avatar of a keyed archive's values; never null.
    static std::shared_ptr<const AvatarModel> fromArchive(const storage::KeyedUnarchiver& coder);

    QString archiveClassName() const override { return QString::fromLatin1(archiveName); }
    void encode(storage::KeyedArchiver& coder) const override;

    bool operator==(const AvatarModel& other) const {
        return color == other.color && url == other.url;
    }

    ui::Color color;
    std::optional<QUrl> url;
};

} // namespace ferrolin
