// The app's push button: it carries the service-described button it stands for (and, on
// call-to-action cards, the item it belongs to) and has a loading state in which its title
// and image give way to a spinner and it ignores touches until the request behind it ends.
//
// The loading state here replaces the platform button's own: the normal-state title and
// image are saved and cleared while loading and put back afterwards, and the button keeps its
// enabled look throughout.
#pragma once

#include "Models/ZRButtonModel.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"

#include <QString>
#include <memory>
#include <optional>

namespace ferrolin {

class ZRFeedCallToActionItem;

class ZRButton : public ui::Button {
    Q_OBJECT
public:
    explicit ZRButton(const QRectF& frame = QRectF());

    /// The service's button this button shows; its owners read it when it is tapped. Setting
    /// it changes nothing on screen.
    const std::shared_ptr<const ZRButtonModel>& model() const { return model_; }
    virtual void setModel(std::shared_ptr<const ZRButtonModel> model) { model_ = std::move(model); }
    /// The call-to-action item the button belongs to, for buttons on call-to-action cards.
    const std::shared_ptr<ZRFeedCallToActionItem>& action() const { return action_; }
    void setAction(std::shared_ptr<ZRFeedCallToActionItem> action) { action_ = std::move(action); }

    bool loading() const { return loading_; }
    /// Applied on every assignment: true saves and clears the title and image, stops touches
    /// and starts the spinner; false lets touches in, stops the spinner and puts back what was
    /// saved.
    void setLoading(bool loading);
    /// The title and normal-state image saved when loading last began.
    const std::optional<QString>& previousTitle() const { return previousTitle_; }
    const std::optional<ui::Image>& previousImage() const { return previousImage_; }

    /// The spinner, made on first use and centred on the button. Owners restyle it here.
    virtual ui::ActivityIndicatorView* loader();

private:
    std::shared_ptr<const ZRButtonModel> model_;
    std::shared_ptr<ZRFeedCallToActionItem> action_;
    bool loading_ = false;
    std::optional<QString> previousTitle_;
    std::optional<ui::Image> previousImage_;
    ui::ActivityIndicatorView* loader_ = nullptr;
};

} // namespace ferrolin
