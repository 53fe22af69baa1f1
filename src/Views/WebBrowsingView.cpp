/*
 * Draws the two arrows of the browser bar and passes taps to the delegate as a direction. The view
 * neither navigates nor watches the page, so its owner has to call updateButtons() whenever the
 * page's history changes.
 */
#include "Views/WebBrowsingView.h"

#include "Extensions/ImageZR.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/webview/WebView.h"

namespace ferrolin {
namespace {
// Falls back to the untinted asset when tinting yields no image, so the button still gets its
// arrow.
ui::Image browsingArrow(const QString& name, bool enabled) {
    const ui::Color color =
        enabled ? ui::Color::rgb255(0, 122, 255) : ui::Color::rgb255(196, 196, 196);
    const ui::Image asset = ui::Image::named(name);
    return ImageZR::tinted(asset, color).value_or(asset);
}
} // namespace

WebBrowsingView::WebBrowsingView()
    : ui::View(QRectF(0, 0, Constants::width, Constants::height)), backButton_(new ui::Button),
      forwardButton_(new ui::Button) {
    setBackgroundColor(ui::Color::clear());
    setCornerRadius(4);
    setBorderColor(ui::Color::rgb255(213, 213, 213));
    setBorderWidth(1);
    addSubview(backButton_);
    addSubview(forwardButton_);
    backButton_->addAction(ui::ControlEvent::TouchUpInside,
                           [this] { buttonTapped(WebBrowsingViewDirection::back); });
    forwardButton_->addAction(ui::ControlEvent::TouchUpInside,
                              [this] { buttonTapped(WebBrowsingViewDirection::forward); });
    // Without a page both buttons start disabled; this call also gives them their first images.
    updateButtons(nullptr);
}

void WebBrowsingView::updateButtons(const webview::WebView* webView) {
    // The null test comes first, so a missing web view counts as unable to go either way.
    const bool canGoBack = webView && webView->canGoBack();
    const bool canGoForward = webView && webView->canGoForward();
    backButton_->setEnabled(canGoBack);
    backButton_->setImage(browsingArrow(u"browserPrevious"_qs, canGoBack));
    forwardButton_->setEnabled(canGoForward);
    forwardButton_->setImage(browsingArrow(u"browserNext"_qs, canGoForward));
}

QSizeF WebBrowsingView::intrinsicContentSize() const {
    return QSizeF(Constants::width, Constants::height);
}

void WebBrowsingView::layoutSubviews() {
    // The buttons split the width without a gap: 100 points give two of 50.
    const QRectF area = bounds();
    backButton_->setFrame(QRectF(0, 0, area.width() / 2, area.height()));
    forwardButton_->setFrame(QRectF(area.width() / 2, 0, area.width() / 2, area.height()));
}

void WebBrowsingView::buttonTapped(WebBrowsingViewDirection direction) {
    // Without a delegate a tap has no effect.
    if (delegate_)
        delegate_->didTapButton(direction);
}

} // namespace ferrolin
