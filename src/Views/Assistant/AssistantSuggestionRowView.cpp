#include "Views/Assistant/AssistantSuggestionRowView.h"

#include "Views/Assistant/AssistantSuggestionButton.h"
#include "platform/ui/Button.h"

#include <algorithm>

namespace ferrolin {

AssistantSuggestionRowView::AssistantSuggestionRowView(double cornerRadius)
    : cornerRadius_(cornerRadius) {}

void AssistantSuggestionRowView::setTitles(const std::vector<QString>& titles) {
    // Nothing else owns a removed button; a later deletion lets the handler of a tap that
    // set new titles finish first.
    for (const QPointer<ui::Button>& made : buttons_) {
        if (!made)
            continue;
        made->removeFromSuperview();
        made->deleteLater();
    }
    titles_ = titles;
    frames_.clear();
    frames_.reserve(titles.size());
    QSizeF length(0, 0);
    for (const QString& title : titles) {
        const QSizeF size = AssistantSuggestionButton::size(title);
        const double x = frames_.empty() ? 0 : frames_.back().right() + spacing;
        frames_.emplace_back(QPointF(x, 0), size);
        length = QSizeF(x + size.width(), std::max(length.height(), size.height()));
    }
    buttons_.assign(titles.size(), nullptr);
    setContentSize(length);
    makeButtonsInReach();
}

ui::Button* AssistantSuggestionRowView::button(size_t index) const {
    return index < buttons_.size() ? buttons_[index].data() : nullptr;
}

void AssistantSuggestionRowView::layoutSubviews() {
    ui::ScrollView::layoutSubviews();
    makeButtonsInReach();
}

void AssistantSuggestionRowView::contentOffsetDidChange() {
    makeButtonsInReach();
}

void AssistantSuggestionRowView::makeButtonsInReach() {
    if (frames_.empty())
        return;
    const double width = bounds().width();
    const double from = contentOffset().x() - width;
    const double to = contentOffset().x() + 2 * width;
    // The frames stand in order, so the first in reach is the first ending past `from`; one
    // more each way keeps a wide button's neighbour in reach of the keyboard.
    const auto first =
        std::partition_point(frames_.begin(), frames_.end(),
                             [from](const QRectF& frame) { return frame.right() < from; });
    const auto end = std::partition_point(first, frames_.end(),
                                          [to](const QRectF& frame) { return frame.left() <= to; });
    const size_t begin = size_t(std::max<std::ptrdiff_t>(0, first - frames_.begin() - 1));
    const size_t last = std::min(frames_.size(), size_t(end - frames_.begin()) + 1);
    for (size_t index = begin; index < last; ++index)
        makeButton(index);
    // The ends are where the keyboard comes into the row from the stops before and after it.
    makeButton(0);
    makeButton(frames_.size() - 1);
}

void AssistantSuggestionRowView::makeButton(size_t index) {
    if (buttons_[index])
        return;
    ui::Button* button = AssistantSuggestionButton::make(int(index), titles_[index], cornerRadius_);
    button->setFrame(frames_[index]);
    const int tag = int(index);
    button->addAction(ui::ControlEvent::TouchUpInside, [this, tag] {
        if (onTap)
            onTap(tag);
    });
    buttons_[index] = button;
    addSubview(button);
}

} // namespace ferrolin
