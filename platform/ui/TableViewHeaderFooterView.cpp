/*
 * Builds a light grey section view whose content view fills it at each layout, with a title label
 * placed inside that content view once someone has asked for it.
 */
#include "platform/ui/TableViewHeaderFooterView.h"

#include "platform/ui/Label.h"

namespace ui {

namespace {
constexpr double headerFooterSideMargin = 16;
} // namespace

TableViewHeaderFooterView::TableViewHeaderFooterView(const QString& reuseIdentifier)
    : View(QRectF(0, 0, 320, titleHeight)), reuseIdentifier_(reuseIdentifier) {
    setBackgroundColor(Color::white(0.97));
    contentView_ = new View();
    addSubview(contentView_);
}

TableViewHeaderFooterView::~TableViewHeaderFooterView() = default;

Label* TableViewHeaderFooterView::textLabel() {
    if (!textLabel_) {
        textLabel_ = new Label();
        textLabel_->setFont(Font::system(13));
        textLabel_->setTextColor(Color::white(0.45));
        contentView_->addSubview(textLabel_);
        // The new label has no frame yet; the layout pass asked for here gives it one.
        setNeedsLayout();
    }
    return textLabel_;
}

void TableViewHeaderFooterView::layoutSubviews() {
    View::layoutSubviews();
    contentView_->setFrame(bounds());
    // Reads the member, not `textLabel()`, so that layout does not create a label.
    if (textLabel_)
        textLabel_->setFrame(
            contentView_->bounds().adjusted(headerFooterSideMargin, 0, -headerFooterSideMargin, 0));
}

} // namespace ui
