// What a controller shows in the navigation bar while it is on top of a navigation stack:
// a title or a title view, bar buttons on either side, and the back button's title.
#pragma once

#include "platform/ui/BarButtonItem.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace ui {

class View;

class NavigationItem {
public:
    NavigationItem() = default;
    /// Deletes the title view unless a bar shows it (a bar lets it go when another item shows).
    ~NavigationItem();
    NavigationItem(const NavigationItem&) = delete;
    NavigationItem& operator=(const NavigationItem&) = delete;

    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    View* titleView() const { return titleView_; }
    void setTitleView(View* view);
    const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const { return left_; }
    void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items);
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
    const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const {
        return right_;
    }
    void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items);
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides);
    /// The title of the back button shown when another controller is pushed over this one.
    const QString& backButtonTitle() const { return backButtonTitle_; }
    void setBackButtonTitle(const QString& title);

    /// Called after every change (the navigation bar redraws).
    std::function<void()> onChange;

private:
    void changed() const;

    QString title_;
    QPointer<View> titleView_;
    std::vector<std::shared_ptr<BarButtonItem>> left_;
    std::vector<std::shared_ptr<BarButtonItem>> right_;
    bool hidesBackButton_ = false;
    QString backButtonTitle_;
};

} // namespace ui
