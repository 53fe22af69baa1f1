// The composer's top line: "Send To:" and the chosen channels' names, with an add icon; a tap
// anywhere on it opens channel selection.
#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <functional>

namespace ferrolin {

class SubmissionSendToView : public ui::View {
    Q_OBJECT
public:
    SubmissionSendToView();

    ui::Label* sendToLabel() const { return sendToLabel_; }
    ui::ImageView* addImage() const { return addImage_; }
    /// Runs when the line is tapped.
    std::function<void()> channelSelectorTapped;

    /// Shows "Send To:" in grey followed by `names` in blue; each call starts afresh.
    void appendChannelNames(const QString& names);

    void layoutSubviews() override;

private:
    ui::Label* sendToLabel_;
    ui::ImageView* addImage_;
};

} // namespace ferrolin
