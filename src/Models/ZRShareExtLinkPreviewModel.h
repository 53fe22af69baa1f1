// The service's preview of a link: its address, title, description and pictures.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace ferrolin {

struct ZRShareExtLinkPreviewModel {
    qint64 id = -1;
    QString title;
    QString description;
    std::optional<QUrl> imageUrl;
    std::optional<QUrl> croppedImageUrl;
    QUrl url;

    /// The preview of an answer; none without a usable "url", or without a title when the
    /// address has no host to stand in for it.
    static std::optional<ZRShareExtLinkPreviewModel> fromJSON(const QJsonObject& json);
};

} // namespace ferrolin
