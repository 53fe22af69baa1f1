// The outcome of loading the image a view model shows: a still image, the bytes of an
// animated GIF, or nothing usable (with the image service's error when it reported one).
#pragma once

#include "platform/net/NetworkError.h"
#include "platform/ui/Image.h"

#include <QByteArray>
#include <optional>

namespace ferrolin {

struct LoadImageResult {
    enum class Kind { image, gifData, error };

    Kind kind = Kind::error;
    /// For `image`.
    ui::Image image;
    /// For `gifData`: the GIF's bytes, from which the caller builds the animation.
    QByteArray gifData;
    /// For `error`: the service's error, none when there was nothing to load or the result
    /// was for an image no longer shown.
    std::optional<net::NetworkError> error;

    static LoadImageResult withImage(const ui::Image& image) {
        return {Kind::image, image, {}, std::nullopt};
    }
    static LoadImageResult withGifData(const QByteArray& data) {
        return {Kind::gifData, {}, data, std::nullopt};
    }
    static LoadImageResult withError(const std::optional<net::NetworkError>& error = std::nullopt) {
        return {Kind::error, {}, {}, error};
    }
};

} // namespace ferrolin
