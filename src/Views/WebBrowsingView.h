// The back and forward buttons of an in-app browser, shown in its navigation bar: enabled and
// blue while the page can go that way, grey otherwise.
#pragma once

#include "platform/ui/View.h"

#include <QPointer>

namespace ui {
class Button;
}
namespace webview {
class WebView;
}

namespace ferrolin {

enum class WebBrowsingViewDirection { back, forward };

class WebBrowsingViewDelegate {
public:
    virtual ~WebBrowsingViewDelegate() = default;
    virtual void didTapButton(WebBrowsingViewDirection direction) = 0;
};

class WebBrowsingView : public ui::View {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double width = 100;
        static constexpr double height = 30;
    };

    WebBrowsingView();

    ui::Button* backButton() const { return backButton_; }
    ui::Button* forwardButton() const { return forwardButton_; }
    /// Held weakly.
    void setDelegate(WebBrowsingViewDelegate* delegate) { delegate_ = delegate; }

    /// Enables each button exactly when `webView` exists and can go that way.
    void updateButtons(const webview::WebView* webView);

    QSizeF intrinsicContentSize() const override;
    void layoutSubviews() override;

private:
    void buttonTapped(WebBrowsingViewDirection direction);

    ui::Button* backButton_;
    ui::Button* forwardButton_;
    WebBrowsingViewDelegate* delegate_ = nullptr;
};

} // namespace ferrolin
