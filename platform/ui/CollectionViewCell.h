// A cell of a collection view: its content goes into `contentView`, which always fills it.
#pragma once

#include "platform/ui/CollectionReusableView.h"

namespace ui {

class CollectionViewCell : public CollectionReusableView {
    Q_OBJECT
public:
    explicit CollectionViewCell(const QRectF& frame = QRectF());

    View* contentView() const { return contentView_; }

    void layoutSubviews() override;

private:
    View* contentView_;
};

} // namespace ui
