// The statistics panel while the figures load: the round shape of the posts count, in the
// program's secondary colour (taken once, when the view is made), for the shimmer to sweep.
#pragma once

#include "platform/ui/View.h"

#include <QPointer>

namespace ui {
class ImageView;
}

namespace ferrolin {

class SubmissionLandingLoadingView : public ui::View {
    Q_OBJECT
public:
    /// Made as its nib would make it (ViewZR::loadNib): the layout, then awakeFromNib().
    SubmissionLandingLoadingView();

    ui::ImageView* circleImageView() const { return circleImageView_; }

    /// Tints the circle in the current program's secondary colour.
    void awakeFromNib();

private:
    QPointer<ui::ImageView> circleImageView_;
};

} // namespace ferrolin
