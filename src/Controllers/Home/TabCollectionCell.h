// One tab of the tab strip: its title, an optional badge, its own current-tab bar along the
// bottom and a control over the whole cell that reports taps. Its width fits the title plus a
// margin on each side, or is the fixed tab width of the options.
#pragma once

#include "Controllers/Home/TabPageOption.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class TabCollectionCell : public ui::CollectionViewCell {
    Q_OBJECT
public:
    static constexpr const char* cellReuseIdentifier = "TabCollectionCell";

    explicit TabCollectionCell(const QRectF& frame = QRectF());

    void setTabItemButtonPressedBlock(std::function<void()> block) {
        tabItemButtonPressedBlock_ = std::move(block);
    }
    const TabPageOption& option() const { return option_; }
    void setOption(const TabPageOption& option);
    const QString& item() const { return item_; }
    void setItem(const QString& item);
    bool isCurrent() const { return isCurrent_; }
    void setCurrent(bool current);
    const std::optional<QString>& badge() const { return badge_; }
    void setBadge(const std::optional<QString>& badge);

    ui::Label* itemLabel() const { return itemLabel_; }
    ui::Label* badgeLabel() const { return badgeLabel_; }
    ui::View* currentBarView() const { return currentBarView_; }

    void applyCurrentLook();
    void applyDefaultLook();
    void hideCurrentBar() { currentBarView_->setHidden(true); }
    void showCurrentBar() { currentBarView_->setHidden(false); }
    void tabItemTouchUpInside();

    QSizeF intrinsicContentSize() const override;
    /// Zero for an empty title, else the intrinsic size.
    QSizeF sizeThatFits(const QSizeF& size) const override;

private:
    std::function<void()> tabItemButtonPressedBlock_;
    TabPageOption option_;
    QString item_;
    bool isCurrent_ = false;
    std::optional<QString> badge_;
    ui::Label* itemLabel_;
    ui::Label* badgeLabel_;
    ui::View* currentBarView_;
    ui::Control* tabControl_;
    std::shared_ptr<ui::LayoutConstraint> currentBarViewHeightConstraint_;
};

} // namespace ferrolin
