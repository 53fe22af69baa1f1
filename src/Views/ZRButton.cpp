#include "Views/ZRButton.h"

#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

ZRButton::ZRButton(const QRectF& frame) : ui::Button(frame) {}

void ZRButton::setLoading(bool loading) {
    const bool wasLoading = loading_;
    loading_ = loading;
    if (loading) {
        // A second "loading" while loading would save the cleared title and image and lose
        // the real ones for good; the values saved when loading began are kept instead.
        if (!wasLoading) {
            previousTitle_ = titleLabel()->text();
            const ui::Image image = this->image(ui::ControlState::Normal);
            previousImage_ = image.isNull() ? std::nullopt : std::optional<ui::Image>(image);
        }
        setTitle(QString(), ui::ControlState::Normal);
        setImage(ui::Image(), ui::ControlState::Normal);
        setUserInteractionEnabled(false);
        loader()->startAnimating();
        return;
    }
    setUserInteractionEnabled(true);
    loader()->stopAnimating();
    if (previousTitle_)
        setTitle(*previousTitle_, ui::ControlState::Normal);
    if (previousImage_)
        setImage(*previousImage_, ui::ControlState::Normal);
}

ui::ActivityIndicatorView* ZRButton::loader() {
    if (loader_)
        return loader_;
    loader_ = new ui::ActivityIndicatorView();
    loader_->setHidesWhenStopped(true);
    addSubview(loader_);
    ui::LayoutConstraint::activate({
        loader_->centerXAnchor().constraintEqualTo(centerXAnchor()),
        loader_->centerYAnchor().constraintEqualTo(centerYAnchor()),
    });
    return loader_;
}

} // namespace ferrolin
