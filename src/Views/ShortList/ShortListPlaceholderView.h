// The shapes a loading short list shimmers over: three rows as the content rows lay them out,
// a square picture and two lines of text each, in light grey.
#pragma once

#include "platform/ui/View.h"

namespace ferrolin {

class ShortListPlaceholderView : public ui::View {
    Q_OBJECT
public:
    static constexpr int rowCount = 3;
    static constexpr double rowHeight = 60;

    ShortListPlaceholderView();
};

} // namespace ferrolin
