// A vertical stack that is a scroll view's content: whenever its size changes, the scroll view
// it sits in takes that size as its content size. Pin its top, left and width to the scroll
// view; its height comes from what it stacks.
#pragma once

#include "platform/ui/StackView.h"

namespace ferrolin {

class ScrollContentStackView : public ui::StackView {
    Q_OBJECT
public:
    ScrollContentStackView();

protected:
    void frameSizeChanged(const QSizeF& before) override;
};

} // namespace ferrolin
