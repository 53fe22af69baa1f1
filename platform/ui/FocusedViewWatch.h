// Watches the view that the keyboard's focus is on and the views around it up to its window: a
// move, a change of size, a hide, a new superview, a new subview (one that may stand over the
// view, a toast in the window) or the end of any of them calls `changed`
// once, on a later turn of the main loop, when the views have their new places.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

namespace ui {

class View;

class FocusedViewWatch : public QObject {
public:
    explicit FocusedViewWatch(std::function<void()> changed);

    /// Watches `view` and the views around it as they are now (none: nothing).
    void watch(View* view);
    View* view() const { return view_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void release();
    void queue();

    std::function<void()> changed_;
    QPointer<View> view_;
    std::vector<QPointer<QObject>> watched_;
    QMetaObject::Connection gone_;
    bool queued_ = false;
};

} // namespace ui
