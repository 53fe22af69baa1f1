// The bar above the keyboard that carries a flow's next action: an arrow and a title. A tap
// reaches the delegate only while the bar is enabled; a disabled bar shows at 0.3 opacity.
#pragma once

#include "Models/ZRButtonModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace ferrolin {

class ActionKeyboardAccessoryView;

class ActionKeyboardAccessoryViewDelegate {
public:
    virtual ~ActionKeyboardAccessoryViewDelegate() = default;
    virtual void actionKeyboardAccessoryViewTapped(ActionKeyboardAccessoryView& view) = 0;
};

class ActionKeyboardAccessoryView : public ui::View {
    Q_OBJECT
public:
    static constexpr double height = 50;

    ActionKeyboardAccessoryView();

    const std::optional<ZRButtonModel>& model() const { return model_; }
    void setModel(const std::optional<ZRButtonModel>& model) { model_ = model; }
    void setDelegate(ActionKeyboardAccessoryViewDelegate* delegate) { delegate_ = delegate; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::ImageView* iconView() const { return iconView_; }
    /// Tints the arrow and colours the title.
    void setTintColor(const ui::Color& color);
    /// What a tap does.
    void tap();

private:
    std::optional<ZRButtonModel> model_;
    ActionKeyboardAccessoryViewDelegate* delegate_ = nullptr;
    bool enabled_ = true;
    QPointer<ui::Label> titleLabel_;
    QPointer<ui::ImageView> iconView_;
};

} // namespace ferrolin
