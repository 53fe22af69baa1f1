// The bar the profile screen draws itself on another member's profile, in place of the tab's
// hidden navigation bar: a back chevron at the left and the title in the middle, on the profile
// bar colour, with a faint line along its bottom. The back tap goes to the owner.
#pragma once

#include "Views/Section.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"

#include <memory>

namespace ui {
class Button;
class Label;
} // namespace ui

namespace ferrolin {

class ProfileNavigationBarView;

/// The owner of the bar; held weakly.
class ProfileNavigationBarViewDelegate {
public:
    virtual ~ProfileNavigationBarViewDelegate() = default;
    virtual void profileNavigationBarDidTapBack(ProfileNavigationBarView* bar) = 0;
};

class ProfileNavigationBarView : public ui::View, public Section {
    Q_OBJECT
public:
    /// The profile's bar and status-bar backdrop colour.
    static constexpr ui::Color barColor = ui::Color::rgb255(75, 89, 177);

    ProfileNavigationBarView(const QString& title,
                             std::weak_ptr<ProfileNavigationBarViewDelegate> delegate);

    std::shared_ptr<ProfileNavigationBarViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ProfileNavigationBarViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    ui::Button* backButton() const { return backButton_; }
    ui::Label* titleLabel() const { return titleLabel_; }

    void backButtonTapped();

private:
    std::weak_ptr<ProfileNavigationBarViewDelegate> delegate_;
    ui::Button* backButton_;
    ui::Label* titleLabel_;
};

} // namespace ferrolin
