// The video of a video content element: where it plays from, how long it runs (as text) and
// its embed code.
#pragma once

#include "platform/coding/Decoder.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace ferrolin {

struct VideoDecodable {
    /// "url": strict; a string that is no URL fails the video.
    std::optional<QUrl> videoUrl;
    /// A text, never a number.
    QString duration;
    std::optional<QString> embededHtml;
    QString sourceType;

    static VideoDecodable decode(const coding::Decoder& decoder);
};

} // namespace ferrolin
