// The model of a video card: the base model, the video's duration as sent, and the height of
// the preview at the screen's width.
#pragma once

#include "Views/FeedContentCardViewModel.h"

namespace ferrolin {

class VideoContentCardViewModel : public FeedContentCardViewModel {
public:
    explicit VideoContentCardViewModel(std::shared_ptr<ZRFeedContentItem> item);

    /// The text on the preview ("01:30"); empty for an item that is no video.
    const QString& duration() const { return duration_; }
    /// The screen's width over 1.64, in whole points.
    int previewHeight() const;

private:
    QString duration_;
};

} // namespace ferrolin
