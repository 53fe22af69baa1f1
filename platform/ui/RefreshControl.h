// The pull-to-refresh control of a scroll view: a spinner with an optional title above the
// content. Pulling the content down past the threshold while dragging starts refreshing and
// sends ValueChanged; while it refreshes the scroll view keeps the control in view (its
// height joins the top inset) until the owner calls `endRefreshing`.
//
// It works in the scroll view it is a subview of (or that `ScrollView::setRefreshControl`
// gave it to). `beginRefreshing` starts it from code without sending ValueChanged.
#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"

#include <QPointer>

namespace ui {

class ActivityIndicatorView;
class Label;
class ScrollView;

class RefreshControl : public Control {
    Q_OBJECT
public:
    /// The control's height, which is also what it adds to the top inset while refreshing.
    static constexpr double height = 60;
    /// How far past the top the content must be pulled to start refreshing.
    static constexpr double pullThreshold = 80;

    RefreshControl();
    ~RefreshControl() override;

    bool isRefreshing() const { return refreshing_; }
    void beginRefreshing();
    void endRefreshing();
    AttributedString attributedTitle() const;
    void setAttributedTitle(const AttributedString& title);
    /// The spinner's colour (the tint colour).
    void setTintColor(const Color& color);

    /// The scroll view the control serves, if any.
    ScrollView* scrollView() const { return scrollView_; }

    void layoutSubviews() override;

protected:
    void didMoveToSuperview() override;

private:
    friend class ScrollView;
    /// Told by the scroll view while the member drags: starts refreshing past the threshold
    /// and returns whether it did.
    bool pulled(double distance);

    QPointer<ScrollView> scrollView_;
    bool refreshing_ = false;
    ActivityIndicatorView* spinner_ = nullptr;
    Label* titleLabel_ = nullptr;
};

} // namespace ui
