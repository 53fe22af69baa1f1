// One of the composer's text fields (title or description): the preset's font, placeholder
// and character limit, editing ended by the return key (Tab moves on, as in a form), every change
// told to the delegate and "Submit:Description:tap" sent when editing begins.
#pragma once

#include "Modules/Submission/SubmissionTextViewModel.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

#include <optional>

namespace ferrolin {

class SubmissionTextView;

class SubmissionTextViewDelegate {
public:
    virtual ~SubmissionTextViewDelegate() = default;
    virtual void submissionTextChanged(SubmissionTextView* textView) = 0;
};

class SubmissionTextView : public ui::View {
    Q_OBJECT
public:
    SubmissionTextView();

    ui::TextView* textView() const { return textView_; }
    void setDelegate(SubmissionTextViewDelegate* delegate) { delegate_ = delegate; }
    const std::optional<SubmissionTextViewModel>& model() const { return model_; }
    /// Applies the preset (none: the platform's font, no limit, no placeholder).
    void setModel(const std::optional<SubmissionTextViewModel>& model);
    void setMinimumHeight(double height) { minimumHeight_ = height; }
    double minimumHeight() const { return minimumHeight_; }
    /// The height that shows the whole text at `width`, never below the minimum: the field
    /// grows with its text instead of scrolling its first lines away.
    double heightThatFits(double width) const;

    /// Whether replacing `length` UTF-16 units at `start` with `replacement` is allowed.
    bool shouldChangeText(int start, int length, const QString& replacement);

    void layoutSubviews() override;

private:
    ui::TextView* textView_;
    SubmissionTextViewDelegate* delegate_ = nullptr;
    std::optional<SubmissionTextViewModel> model_;
    std::optional<int> maxCharacterLimit_;
    double minimumHeight_ = 44;
};

} // namespace ferrolin
