// The collection cell of carousels, registered by every carousel under "carouselCell".
#pragma once

#include "platform/ui/CollectionViewCell.h"

namespace ferrolin {

class CarouselCell : public ui::CollectionViewCell {
    Q_OBJECT
public:
    using ui::CollectionViewCell::CollectionViewCell;
};

} // namespace ferrolin
