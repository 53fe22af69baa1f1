// The base of the welcome card: a title and a description across the card, 15 points from its
// sides, and the dismiss action that tells the service the member has seen the welcome video.
// Subclasses place the title's top and what follows the description. The dismiss button is
// made on first use and kept; its loading state marks the request as running, so a second
// press during it is ignored by the card actions.
#pragma once

#include "Views/FeedCard.h"

namespace ui {
class Label;
}

namespace ferrolin {

class ZRButton;

class ZRFeedVideoContentCard : public FeedCard {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double sideInset = 15;
        static constexpr double minimumLabelHeight = 15;
        static constexpr double descriptionSpacing = 5;
        static constexpr double dismissWidth = 130;
        static constexpr double dismissHeight = 37;
    };

    ZRFeedVideoContentCard(Style style, const QString& reuseIdentifier);

    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Label* descriptionLabel() const { return descriptionLabel_; }
    /// Made on first read.
    ZRButton* dismissButton();
    bool hasDismissButton() const { return dismissButton_ != nullptr; }
    void setDismissButton(ZRButton* button);

    /// For a welcome item and with card actions, asks them to record the welcome as watched.
    virtual void dismissButtonPressed();

private:
    ui::Label* titleLabel_;
    ui::Label* descriptionLabel_;
    ZRButton* dismissButton_ = nullptr;
};

} // namespace ferrolin
