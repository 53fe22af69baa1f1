#include "Modules/Submission/SubmissionTextView.h"

#include "Lib/ZRAnalytics.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace ferrolin {

namespace {

constexpr double horizontalInset = 15;

/// Characters as a reader counts them (an emoji with its modifiers is one).
int perceivedLength(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

} // namespace

SubmissionTextView::SubmissionTextView() : textView_(new ui::TextView()) {
    addSubview(textView_);
    // Return ends the editing here, so neither the title nor the text is a place for a tab
    // either: Tab moves on to the next field, as in a form.
    textView_->setTabMovesFocus(true);
    textView_->shouldBeginEditing = [] {
        ZRAnalytics::shared()->track(u"Submit:Description:tap"_qs);
        return true;
    };
    textView_->shouldChangeText = [this](int start, int length, const QString& replacement) {
        return shouldChangeText(start, length, replacement);
    };
    textView_->didChange = [this] {
        if (delegate_)
            delegate_->submissionTextChanged(this);
    };
}

void SubmissionTextView::setModel(const std::optional<SubmissionTextViewModel>& model) {
    model_ = model;
    if (model) {
        textView_->setFont(model->font);
        textView_->setPlaceholder(model->placeHolder);
        textView_->setPlaceholderColor(model->placeHolderColor);
        maxCharacterLimit_ = model->characterLimit;
    } else {
        textView_->setFont(ui::Font::system(17));
        textView_->setPlaceholder(QString());
        textView_->setPlaceholderColor(ui::TextView::defaultPlaceholderColor);
        maxCharacterLimit_.reset();
    }
}

bool SubmissionTextView::shouldChangeText(int start, int length, const QString& replacement) {
    const QString text = textView_->text();
    if (start < 0 || length < 0 || start + length > text.size())
        return false;
    if (replacement == u"\n"_qs) {
        textView_->resignFirstResponder();
        return false;
    }
    if (!maxCharacterLimit_)
        return true;
    // The text's characters as read, the replaced range as the platform measures it.
    const int resulting = perceivedLength(text) + perceivedLength(replacement) - length;
    return resulting <= *maxCharacterLimit_;
}

double SubmissionTextView::heightThatFits(double width) const {
    const double textWidth = std::max(1.0, width - 2 * horizontalInset);
    return std::max(minimumHeight_, textView_->sizeThatFits(QSizeF(textWidth, 0)).height());
}

void SubmissionTextView::layoutSubviews() {
    textView_->setFrame(bounds().adjusted(horizontalInset, 0, -horizontalInset, 0));
}

} // namespace ferrolin
