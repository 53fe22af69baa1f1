/*
 * Keeps what a controller shows in the bar and passes changes on: each setter stores its value
 * first and then calls the single `onChange` hook, so a listener reads the new state.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/ui/View.h"

namespace ui {

// A superview means the title view is still on show, so it is left alone. The guarded pointer
// reads null once the view has been destroyed elsewhere, so it is not deleted twice.
NavigationItem::~NavigationItem() {
    if (titleView_ && !titleView_->superview())
        delete titleView_.data();
}

void NavigationItem::changed() const {
    if (onChange)
        onChange();
}

void NavigationItem::setTitle(const QString& title) {
    title_ = title;
    changed();
}

void NavigationItem::setTitleView(View* view) {
    titleView_ = view;
    changed();
}

void NavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
    left_ = std::move(items);
    changed();
}

// A null item empties the side.
void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    setLeftBarButtonItems(item ? std::vector{item} : std::vector<std::shared_ptr<BarButtonItem>>{});
}

void NavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
    right_ = std::move(items);
    changed();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    setRightBarButtonItems(item ? std::vector{item}
                                : std::vector<std::shared_ptr<BarButtonItem>>{});
}

void NavigationItem::setHidesBackButton(bool hides) {
    hidesBackButton_ = hides;
    changed();
}

void NavigationItem::setBackButtonTitle(const QString& title) {
    backButtonTitle_ = title;
    changed();
}

} // namespace ui
