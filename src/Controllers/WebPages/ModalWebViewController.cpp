/*
 * Wraps a web page screen in its own navigation controller and adds the button that closes it.
 */
#include "Controllers/WebPages/ModalWebViewController.h"

#include "Controllers/WebPages/WebViewController.h"
#include "Extensions/BoundToContext.h"
#include "Extensions/V331.h"
#include "platform/ui/BarButtonItem.h"

namespace ferrolin {

ModalWebViewController::ModalWebViewController(const QUrl& url)
    : ui::NavigationController(std::make_shared<WebViewController>(url)) {
    addDoneButton();
}

ModalWebViewController::ModalWebViewController(const QString& htmlString)
    : ui::NavigationController(std::make_shared<WebViewController>(htmlString)) {
    addDoneButton();
}

void ModalWebViewController::addDoneButton() {
    // Both constructors pass a WebViewController as the root and nothing is pushed yet, so the top
    // controller is that page and the unchecked cast holds. A different root type would make it
    // undefined behaviour.
    page_ = static_cast<WebViewController*>(topViewController());
    auto done = std::make_shared<ui::BarButtonItem>(V331::genericButtonDone(),
                                                    ui::BarButtonItem::Style::Done,
                                                    boundTo(this, [this] { doneTapped(); }));
    // Done closes the page, as Escape does.
    done->setRespondsToEscape(true);
    page_->navigationItem().setRightBarButtonItem(done);
}

void ModalWebViewController::doneTapped() {
    // The presenter does the dismissing; if this controller is not presented, the tap does
    // nothing.
    if (ui::ViewController* presenting = presentingViewController())
        presenting->dismiss(true);
}

} // namespace ferrolin
