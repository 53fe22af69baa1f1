// Where the login screens send the addresses they do not show themselves: the links of a terms
// text open in the app's modal web page (web addresses only); the address of an
// external-navigation button opens in the desktop's browser (https only). Anything else is
// refused.
#pragma once

#include <QUrl>

namespace ui {
class ViewController;
}

namespace ferrolin {

class LoginLinks {
public:
    LoginLinks() = delete;

    /// Presents a terms link in the modal web page over `presenter`; false when refused.
    static bool presentTermsLink(ui::ViewController* presenter, const QUrl& url);
    /// Opens `url` in the desktop's browser; false when it is not an https address.
    static bool openExternally(const QUrl& url);
};

} // namespace ferrolin
