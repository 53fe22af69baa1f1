// The profile's "Following" section: which of its three states a model shows, what the empty
// state offers on the member's own profile and on another's, and how it is laid out.
#include "Models/ZRFeedCallToActionItem.h"
#include "Views/Carousel/FollowChannelCarouselViewModel.h"
#include "Views/Carousel/FollowChannelExploreCarouselCellViewModel.h"
#include "Views/Profile/Following/FollowingCarouselView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ShimmeringView.h"
#include "platform/ui/StackView.h"
#include "platform/ui/Window.h"
#include "tests/support/TemporaryContainer.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

using Cells = std::vector<std::shared_ptr<CarouselCellViewModel>>;

// The cells choose the state: nullopt stands for still loading, an empty list for nothing
// followed, and a list with cells for the carousel.
std::shared_ptr<const FollowingCarouselViewModel> section(std::optional<Cells> cells,
                                                          bool isPersonal) {
    return std::make_shared<FollowingCarouselViewModel>(
        std::make_shared<FollowChannelCarouselViewModel>(std::move(cells), nullptr), isPersonal);
}

class FollowingCarouselTest : public testsupport::ContainerTest {
protected:
    // Animations finish at once, so a change of state can be checked right after the model is set,
    // without waiting for a fade.
    void SetUp() override {
        ui::setAnimationsCompleteImmediately(true);
        window.setFrame(QRectF(0, 0, 375, 667));
    }
    // Pins the section to the left, right and top of the window but not to the bottom, so its
    // height has to come from its own content. The layout pass at the end makes the frames valid
    // for the caller.
    FollowingCarouselView* show(std::shared_ptr<const FollowingCarouselViewModel> model) {
        FollowingCarouselView* view = FollowingCarouselView::make(std::move(model), {});
        window.addSubview(view);
        ui::LayoutConstraint::activate({view->leftAnchor().constraintEqualTo(window.leftAnchor()),
                                        view->rightAnchor().constraintEqualTo(window.rightAnchor()),
                                        view->topAnchor().constraintEqualTo(window.topAnchor())});
        window.makeKeyAndVisible();
        window.layoutIfNeeded();
        return view;
    }

    ui::Window window;
};

TEST_F(FollowingCarouselTest, ShowsLoadingEmptyOrTheCarousel) {
    FollowingCarouselView* view = show(section(std::nullopt, true));
    EXPECT_EQ(view->titleLabel()->text(), u"FOLLOWING"_qs);
    // The whole list is compared, so this also fails when a view of another state is still
    // arranged beside the expected one.
    ASSERT_EQ(view->contentView()->arrangedSubviews(),
              std::vector<ui::View*>{view->loadingStateView()});
    EXPECT_TRUE(view->loadingStateView()->isShimmering());
    EXPECT_EQ(view->loadingStateView()->alpha(), 1.0);

    // The same view is given one model after another from here on, which checks the switch between
    // states and not just the first setup.
    view->setViewModel(section(Cells(), true));
    EXPECT_EQ(view->contentView()->arrangedSubviews(),
              std::vector<ui::View*>{view->emptyStateView()});

    // Kept in a variable because the same model is inspected for its delegate below and set a
    // second time after the return to loading.
    const auto carousel =
        section(Cells{std::make_shared<FollowChannelExploreCarouselCellViewModel>()}, true);
    view->setViewModel(carousel);
    EXPECT_EQ(view->contentView()->arrangedSubviews(),
              std::vector<ui::View*>{view->carouselView()});
    // The carousel has only just been arranged, so its height is not settled until this layout
    // pass has run.
    window.layoutIfNeeded();
    EXPECT_EQ(view->carouselView()->frame().height(), FollowingCarouselView::carouselHeight);
    // The section hears its cells' taps once it was handed the model.
    auto* channels =
        static_cast<FollowChannelCarouselViewModel*>(carousel->carouselViewModel.get());
    EXPECT_TRUE(channels->cellDelegate());

    // Loading again: the same carousel is kept for later.
    CarouselView* kept = view->carouselView();
    // Goes from the carousel to loading and back. Comparing the pointers shows that the view is
    // reused, not rebuilt.
    view->setViewModel(section(std::nullopt, true));
    view->setViewModel(carousel);
    EXPECT_EQ(view->carouselView(), kept);
}

TEST_F(FollowingCarouselTest, TheEmptyStateOffersDiscoveryOnlyOnTheOwnProfileAndFitsTheSection) {
    for (const bool isPersonal : {true, false}) {
        SCOPED_TRACE(isPersonal);
        FollowingCarouselView* view = show(section(Cells(), isPersonal));
        EXPECT_EQ(view->emptyTitleLabel()->text(), u"No channels"_qs);
        // On another member's profile the prompt is expected to be empty; a null QString compares
        // equal to an empty one, so either passes.
        EXPECT_EQ(view->emptyPromptLabel()->text(),
                  isPersonal ? u"Following channels give you twinkle powers"_qs : QString());
        EXPECT_EQ(view->emptyActionButton()->isHidden(), !isPersonal);
        if (isPersonal) {
            EXPECT_EQ(view->emptyActionButton()->title(ui::ControlState::Normal),
                      u"FIND THE NEWS THAT MATTERS TO YOU"_qs);
            ui::Button* button = view->emptyActionButton();
            // The button's corners are converted to the section's coordinates, since its own frame
            // is relative to its parent and could not be compared with the section's edges.
            const QPointF top = button->convertTo(button->bounds().topLeft(), view);
            const QPointF bottom = button->convertTo(button->bounds().bottomRight(), view);
            ui::View* empty = view->emptyStateView();
            // The button may not begin above the empty state or end below the section, which would
            // happen if the section's height left out part of its content. The width check rules
            // out a button collapsed to nothing.
            EXPECT_GE(top.y(), empty->convertTo(empty->bounds().topLeft(), view).y());
            EXPECT_LE(bottom.y(), view->bounds().bottom());
            EXPECT_GT(bottom.x() - top.x(), 0);
        }
        // The window serves both passes, so the view is taken out before the next one is pinned to
        // the same edges, and then deleted here.
        view->removeFromSuperview();
        delete view;
    }
}

} // namespace
