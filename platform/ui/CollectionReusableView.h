// The base of the views a collection view reuses: cells, supplementary and decoration views. A view
// that scrolls out of sight goes back to its queue and comes out again for another element;
// `prepareForReuse` runs as it comes out, so it can drop what the last element left.
#pragma once

#include "platform/ui/View.h"

namespace ui {

class CollectionViewLayoutAttributes;
class ReuseQueue;

class CollectionReusableView : public View {
    Q_OBJECT
public:
    explicit CollectionReusableView(const QRectF& frame = QRectF());

    /// The identifier (for decoration views the kind) it was made for.
    const QString& reuseIdentifier() const { return reuseIdentifier_; }
    virtual void prepareForReuse() {}
    /// Called after the collection view gave the view the frame, alpha and visibility of
    /// `attributes`, for views that read more from their layout's attributes.
    virtual void apply(const CollectionViewLayoutAttributes& attributes) { (void)attributes; }

private:
    friend class CollectionView;
    QString reuseIdentifier_;
    ReuseQueue* queue_ = nullptr; // where its collection view keeps it while unused
};

} // namespace ui
