// The composer's root view: lays its sections out again whenever its size changes (a push,
// the keyboard).
#pragma once

#include "platform/ui/View.h"

#include <functional>

namespace ferrolin {

class SubmissionComposerView : public ui::View {
    Q_OBJECT
public:
    explicit SubmissionComposerView(const QRectF& frame) : ui::View(frame) {}

    std::function<void()> onLayout;

    void layoutSubviews() override {
        ui::View::layoutSubviews();
        if (onLayout)
            onLayout();
    }
};

} // namespace ferrolin
