// The shapes the profile header shimmers over while a profile loads: three short bars where
// the position, location and birthday lines will be.
#pragma once

#include "platform/ui/View.h"

namespace ferrolin {

class UserInformationPlaceholderView : public ui::View {
    Q_OBJECT
public:
    UserInformationPlaceholderView();
};

} // namespace ferrolin
