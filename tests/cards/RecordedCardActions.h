// The screen's side of the card actions in the card tests: it records what the cards report and
// leaves the other reports alone (a test that follows one overrides it).
#pragma once

#include "Models/ZRFeedContentItem.h"
#include "Views/CardActionsController.h"
#include "Views/ZRButton.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace cardfixtures {

/// The screen's side of the card actions: what the cards reported.
class RecordedCardActions : public ferrolin::CardActionsController {
public:
    void contentCardTapped(const std::shared_ptr<ferrolin::ZRFeedContentItem>& item) override {
        opened.push_back(item->Id);
    }
    void setItemExpanded(const std::shared_ptr<ferrolin::ZRFeedContentItem>& item,
                         bool expanded) override {
        expansions.emplace_back(item->Id, expanded);
    }
    void questionCardSaveTapped(ferrolin::ZRFeedQuestionCard&, ferrolin::ZRButton&) override {}
    void avatarTapped(const std::shared_ptr<ferrolin::ZRFeedContentItem>& item) override {
        avatars.push_back(item->Id);
    }
    void updateRowLayout() override {}
    /// As the screen does: a press while the button shows a request is ignored, and the
    /// request stays under way until the test ends it.
    void welcomeVideoDismissTapped(const std::shared_ptr<ferrolin::ZRFeedItem>& item,
                                   ferrolin::ZRButton& button) override {
        if (button.loading())
            return;
        button.setLoading(true);
        dismissals.push_back(item->Id);
    }

    void onboardingCardSaveTapped(ferrolin::ZRFeedOnboardingCard&, ferrolin::ZRButton&) override {}
    void callToActionButtonTapped(ferrolin::CallToActionCard&, ferrolin::ZRButton&, bool) override {
    }
    void channelCardTapped(const std::shared_ptr<ferrolin::ZRFeedCallToActionItem>&) override {}
    void carouselCallToActionButtonTapped(ferrolin::CarouselPromotedFeedCard&, ferrolin::ZRButton&,
                                          bool) override {}
    void
    channelCarouselItemTapped(const std::shared_ptr<ferrolin::ZRFeedCallToActionItem>&) override {}
    std::shared_ptr<const ferrolin::FeedItemTrackingProperties>
    trackingProperties() const override {
        return nullptr;
    }
    std::optional<int> position(const std::shared_ptr<ferrolin::ZRFeedItem>&) const override {
        return std::nullopt;
    }

    std::vector<qint64> opened;
    std::vector<qint64> avatars;
    std::vector<qint64> dismissals;
    std::vector<std::pair<qint64, bool>> expansions;
};

} // namespace cardfixtures
