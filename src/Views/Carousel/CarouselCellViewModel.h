// The view model of one carousel item: the picture to load, a title of at most two lines and
// a one-line detail. The carousels' owners subclass it with what their cells add; the carousel
// itself only hands the selected one to its delegate.
#pragma once

#include "platform/ui/AttributedString.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace ferrolin {

class CarouselCellViewModel {
public:
    CarouselCellViewModel() = default;
    /// The title gets the carousel's paragraph style: lines of at most 18 points, cut at the
    /// end when too long.
    CarouselCellViewModel(std::optional<QUrl> image, const QString& title, const QString& details);
    virtual ~CarouselCellViewModel() = default;

    std::optional<QUrl> image;
    ui::AttributedString title;
    QString details;
};

} // namespace ferrolin
