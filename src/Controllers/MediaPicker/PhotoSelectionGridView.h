// The picker's grid: a collection view that shows what sticks out of its cells, so that the
// selection frame a cell keeps just outside its edges is seen in the gaps between cells.
#pragma once

#include "platform/ui/CollectionView.h"

namespace ferrolin {

class PhotoSelectionGridView : public ui::CollectionView {
    Q_OBJECT
public:
    using ui::CollectionView::CollectionView;

protected:
    void draw(QPainter& painter, const QRectF& rect) override;
};

} // namespace ferrolin
