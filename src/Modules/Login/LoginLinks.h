// Where the login screens send the addresses they do not show themselves: the links of a terms
// text and the address of an external-navigation button. Only https addresses leave the app;
// anything else is refused.
#pragma once

#include <QUrl>

namespace ui {
class ViewController;
}

namespace ferrolin {

class LoginLinks {
public:
    LoginLinks() = delete;

    /// Shows a terms link for `presenter`; false when the address was refused.
    static bool presentTermsLink(ui::ViewController* presenter, const QUrl& url);
    /// Opens `url` in the desktop's browser; false when it is not an https address.
    static bool openExternally(const QUrl& url);
};

} // namespace ferrolin
