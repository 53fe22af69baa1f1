// The small row of the landing screen that lets people in without an account: a profile icon
// and the guest button's text, right-aligned. A tap hands the guest button to the delegate.
#pragma once

#include "Modules/Login/Views/GuestAccessView/GuestAccessViewModel.h"
#include "platform/ui/View.h"

#include <QPointer>

#include <optional>

namespace ui {
class ImageView;
class Label;
} // namespace ui

namespace ferrolin {

class GuestAccessViewDelegate {
public:
    virtual ~GuestAccessViewDelegate() = default;
    virtual void didTapGuestAccess(const ZRButtonModel& button) = 0;
};

class GuestAccessView : public ui::View {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double labelTrailingInset = 15;
        static constexpr double iconGap = 3;
    };

    explicit GuestAccessView(const QRectF& frame = QRectF());

    /// Held weakly through `lifetime`.
    void setDelegate(GuestAccessViewDelegate* delegate, QObject* lifetime);
    const std::optional<GuestAccessViewModel>& viewModel() const { return viewModel_; }
    /// A model is shown at once; nothing is only stored.
    void setViewModel(const std::optional<GuestAccessViewModel>& viewModel);

    ui::Label* label() const { return label_; }
    ui::ImageView* iconImageView() const { return iconImageView_; }

    void guestAccessButtonTapped();
    /// What it draws, its icon and its text: the keyboard's ring goes around that one line,
    /// not the whole height of the bar it stands in.
    QRectF focusArea() const override;

private:
    void configure(const GuestAccessViewModel& viewModel);

    GuestAccessViewDelegate* delegate_ = nullptr;
    QPointer<QObject> delegateLifetime_;
    std::optional<GuestAccessViewModel> viewModel_;
    ui::Label* label_;
    ui::ImageView* iconImageView_;
};

} // namespace ferrolin
