// The frame of every section of the profile and submit tabs: a small icon and an upper-case
// title, a vertical content stack under them, a hairline along the top, and two views that
// subclasses put into the stack when they have nothing else to show: a shimmering loading view
// and an empty state (icon, bold title, prompt, optional action button).
//
// The section fills only its title row and the empty state's texts; what the content stack
// holds is decided by the subclass's `configure`. Subclasses build their content while the
// section is set up, so a section is made in two steps: the constructor builds the fields, then
// `setUp()` (run by each class's `make`) adds, lays out and configures through the overridable
// hooks, which a constructor could not reach.
#pragma once

#include "Views/ShortList/ShortListSectionViewModel.h"
#include "Views/ShortListLoadableSection.h"
#include "platform/ui/View.h"

#include <memory>

namespace ui {
class Button;
class ImageView;
class Label;
class StackView;
} // namespace ui

namespace ferrolin {

class ShortListSectionView;

struct ShortListSectionConstants {
    static constexpr double horizontalInset = 10;
    static constexpr double topInset = 11;
    static constexpr double bottomInset = 5;
    static constexpr double emptyStateHeight = 180;
    static constexpr double shimmerPauseDuration = 0.55;
    static constexpr double shimmerOpacity = 0.25;
    static constexpr double shimmerSpeed = 200;
};

/// The owner of a section; held weakly.
class ShortListSectionViewDelegate {
public:
    virtual ~ShortListSectionViewDelegate() = default;
    virtual void shortListSectionEmptyActionTapped(ShortListSectionView* section) = 0;
};

class ShortListSectionView : public ui::View, public ShortListLoadableSection {
    Q_OBJECT
public:
    using Constants = ShortListSectionConstants;

    ~ShortListSectionView() override;

    /// A section that shows `viewModel`'s title and empty-state texts and nothing in its stack.
    static ShortListSectionView* make(std::shared_ptr<const ShortListSectionViewModel> viewModel,
                                      std::weak_ptr<ShortListSectionViewDelegate> delegate = {});

    std::shared_ptr<ShortListSectionViewDelegate> delegate() const { return delegate_.lock(); }
    virtual void setDelegate(std::weak_ptr<ShortListSectionViewDelegate> delegate);

    const std::shared_ptr<const ShortListSectionViewModel>& sectionViewModel() const {
        return viewModel_;
    }

    ui::Label* titleLabel() const { return titleLabel_; }
    ui::ImageView* titleIcon() const { return titleIcon_; }
    ui::StackView* contentView() const { return contentView_; }
    ui::ImageView* emptyIcon() const { return emptyIcon_; }
    ui::Label* emptyTitleLabel() const { return emptyTitleLabel_; }
    ui::Label* emptyPromptLabel() const { return emptyPromptLabel_; }
    ui::Button* emptyActionButton() const { return emptyActionButton_; }

    /// Built on first read, from `placeholderView()`; the same view afterwards.
    ui::ShimmeringView* loadingStateView() const override;
    void setLoadingStateView(ui::ShimmeringView* view);
    /// Built on first read; the same view afterwards.
    ui::View* emptyStateView() const;
    void setEmptyStateView(ui::View* view);

    /// Appends `view` to the content stack across its whole width.
    virtual void addContent(ui::View* view);
    virtual void emptyActionButtonTapped();

    /// A button of the system type: its title in the tint colour.
    static ui::Button* makeSystemButton();

protected:
    ShortListSectionView(std::shared_ptr<const ShortListSectionViewModel> viewModel,
                         std::weak_ptr<ShortListSectionViewDelegate> delegate);
    /// The second construction step: subviews, constraints, the top hairline, the model, the
    /// button's action.
    void setUp();

    /// Stores `viewModel` and shows it (also when it is the one already shown).
    void setSectionViewModel(std::shared_ptr<const ShortListSectionViewModel> viewModel);
    /// Title, icons and empty-state texts; subclasses call it first, then fill the stack.
    virtual void configure(const ShortListSectionViewModel& viewModel);
    virtual void addSubviews();
    virtual void setupConstraints();
    /// Empties the content stack. Rows go; the loading and empty-state views are only taken
    /// out, to be shown again later.
    void removeAllContent();
    /// What the loading view shimmers over; read once, when the loading view is built.
    virtual ui::View* placeholderView() const;

private:
    std::weak_ptr<ShortListSectionViewDelegate> delegate_;
    std::shared_ptr<const ShortListSectionViewModel> viewModel_;
    ui::Label* titleLabel_;
    ui::ImageView* titleIcon_;
    ui::StackView* contentView_;
    mutable ui::ShimmeringView* loadingStateView_ = nullptr;
    ui::ImageView* emptyIcon_;
    ui::Label* emptyTitleLabel_;
    ui::Label* emptyPromptLabel_;
    ui::Button* emptyActionButton_;
    mutable ui::View* emptyStateView_ = nullptr;
};

} // namespace ferrolin
