// The bar the login screens attach above the keyboard: a strip 50 points high with a
// right-aligned bold title and an arrow at its right end. A tap anywhere on it performs the
// screen's main action, but only while it is enabled; a disabled bar is drawn at 30 % opacity.
#pragma once

#include "Models/ZRButtonModel.h"
#include "platform/ui/View.h"

#include <QPointer>

#include <optional>

namespace ui {
class ImageView;
class Label;
} // namespace ui

namespace ferrolin {

class ActionKeyboardAccessoryView;

class ActionKeyboardAccessoryViewDelegate {
public:
    virtual ~ActionKeyboardAccessoryViewDelegate() = default;
    virtual void didTapAccessoryAction(ActionKeyboardAccessoryView* view) = 0;
};

class ActionKeyboardAccessoryView : public ui::View {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double height = 50.0;
        static constexpr double disabledAlpha = 0.3;
        static constexpr double spacing = 10;
        static constexpr double iconSize = 20;
    };

    /// The frame's origin and width, 50 points high whatever height is given.
    explicit ActionKeyboardAccessoryView(const QRectF& frame = QRectF());

    /// A button the action may stand for; the bar never reads it.
    std::optional<ZRButtonModel> model;
    /// Held weakly: a host that is gone receives nothing.
    void setDelegate(ActionKeyboardAccessoryViewDelegate* delegate, QObject* lifetime);

    bool isEnabled() const { return enabled_; }
    /// Every write sets the opacity of title and icon, also when the value does not change.
    void setEnabled(bool enabled);
    /// Recolours the icon and the title; the background stays.
    void setTintColor(const ui::Color& color);

    ui::Label* titleLabel() const { return titleLabel_; }
    ui::ImageView* iconImageView() const { return iconImageView_; }

    /// 50 points high; as wide as what holds it.
    QSizeF intrinsicContentSize() const override {
        return QSizeF(noIntrinsicMetric, Constants::height);
    }

    /// The action of the bar's tap recognizer.
    void tapGestureHandler();

private:
    ActionKeyboardAccessoryViewDelegate* delegate_ = nullptr;
    QPointer<QObject> delegateLifetime_;
    bool enabled_ = false;
    ui::ImageView* iconImageView_;
    ui::Label* titleLabel_;
};

} // namespace ferrolin
