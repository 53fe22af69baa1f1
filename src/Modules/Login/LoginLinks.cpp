/*
 * Checks the scheme of an address before passing it on: http and https open in the modal page,
 * only https with a host goes outside. True means the address was handed over, not that it loaded.
 */
#include "Modules/Login/LoginLinks.h"

#include "Controllers/WebPages/ModalWebViewController.h"
#include "platform/ui/Application.h"

namespace ferrolin {

bool LoginLinks::presentTermsLink(ui::ViewController* presenter, const QUrl& url) {
    if (!presenter || !url.isValid() || (url.scheme() != u"https"_qs && url.scheme() != u"http"_qs))
        return false;
    presenter->present(std::make_shared<ModalWebViewController>(url), true);
    return true;
}

bool LoginLinks::openExternally(const QUrl& url) {
    if (!url.isValid() || url.scheme() != u"https"_qs || url.host().isEmpty())
        return false;
    ui::Application::shared().openURL(url);
    return true;
}

} // namespace ferrolin
