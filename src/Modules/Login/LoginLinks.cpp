#include "Modules/Login/LoginLinks.h"

#include "platform/ui/Application.h"

namespace ferrolin {

bool LoginLinks::presentTermsLink(ui::ViewController* presenter, const QUrl& url) {
    (void)presenter;
    return openExternally(url);
}

bool LoginLinks::openExternally(const QUrl& url) {
    if (!url.isValid() || url.scheme() != u"https"_qs || url.host().isEmpty())
        return false;
    ui::Application::shared().openURL(url);
    return true;
}

} // namespace ferrolin
