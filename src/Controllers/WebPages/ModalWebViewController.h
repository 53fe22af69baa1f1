// A page of the service shown modally: a navigation controller around a web page screen, with
// a Done button that dismisses it.
#pragma once

#include "platform/ui/NavigationController.h"

#include <QUrl>

namespace ferrolin {

class WebViewController;

class ModalWebViewController : public ui::NavigationController {
    Q_OBJECT
public:
    explicit ModalWebViewController(const QUrl& url);
    explicit ModalWebViewController(const QString& htmlString);

    WebViewController* page() const { return page_; }
    void doneTapped();

private:
    void addDoneButton();

    WebViewController* page_;
};

} // namespace ferrolin
