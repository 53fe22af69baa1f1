// The tool bar of content cards: what its buttons show of the item, where they sit, and that
// each tap reaches the tool-bar actions with the item.
#include "Views/ContentCardHudView.h"
#include "Lib/SessionCache.h"
#include "Views/LandscapeContentCardViewModel.h"

#include "platform/ui/Button.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Window.h"
#include "tests/cards/CardFixtures.h"
#include "tests/cards/RecordedToolBarActions.h"
#include "tests/support/Tap.h"
#include "tests/support/TemporaryContainer.h"

#include <gtest/gtest.h>

namespace {

using namespace ferrolin;
using cardfixtures::Change;

// One bar in a window 375 points wide, the number from which the right-hand button positions are
// counted.
class ContentCardHudViewTest : public testsupport::ContainerTest {
protected:
    void SetUp() override {
        // Comments live under the program's root.
        ferrolin::Program program;
        program.tameruneRootUrl = QUrl(u"https://comments.example.com"_qs);
        SessionCache::sharedInstance().setProgram(program);
        window.addSubview(bar);
        // No height is given, so the bar has to find its own. The 100 points above it do not enter
        // the expectations, which are in the bar's coordinates.
        ui::LayoutConstraint::activate({
            bar->topAnchor().constraintEqualTo(window.topAnchor(), 100),
            bar->leftAnchor().constraintEqualTo(window.leftAnchor()),
            bar->rightAnchor().constraintEqualTo(window.rightAnchor()),
        });
    }
    // Lays the window out at once, since the buttons move with the item and their frames are read
    // right after.
    void show(const std::vector<Change>& changes) {
        bar->setViewModel(
            std::make_shared<LandscapeContentCardViewModel>(cardfixtures::content(changes)));
        window.layoutIfNeeded();
    }
    // The session cache is shared by the whole process, so a program left in it would reach the
    // tests that run later.
    void TearDown() override { SessionCache::sharedInstance().setProgram(std::nullopt); }
    QRectF frameInBar(const ui::View* view) const {
        return view->convertRectTo(view->bounds(), bar);
    }

    ui::Window window{QSizeF(375, 667)};
    ContentCardHudView* bar = new ContentCardHudView();
};

TEST_F(ContentCardHudViewTest, ButtonsFollowTheItem) {
    struct Case {
        std::vector<Change> changes;
        bool likesHidden;
        // A negative value means that the place depends on the width of the likes count and is
        // worked out in the loop.
        double commentLeft;
        bool shareHidden;
        bool commentHidden;
        QString commentTitle;
    };
    // The second row has no likes, so the list button hides and the comment button moves up to 54,
    // the right edge of the like button. The other rows keep the fixture's 12 likes.
    const Case cases[] = {
        {{{u"is_commentable"_qs, "true"}, {u"comment_count"_qs, "3"}},
         false,
         -1, // after the likes count
         false,
         false,
         u"3"_qs},
        {{{u"reaction_counts"_qs, "{\"likes\": 0}"},
          {u"is_commentable"_qs, "true"},
          {u"can_share"_qs, "false"}},
         true,
         54,
         true,
         false,
         QString()},
        {{{u"is_commentable"_qs, "false"}}, false, -1, false, true, QString()},
    };
    // The same bar shows the rows one after another, so each also has to undo the one before: the
    // share button hidden by the second must be back for the third.
    for (const Case& test : cases) {
        show(test.changes);
        EXPECT_EQ(bar->likesListButton()->isHidden(), test.likesHidden);
        EXPECT_EQ(bar->likesListButton()->title(), test.likesHidden ? QString() : u"12"_qs);
        // The count's button is as wide as its title, so the expected place is measured from its
        // right edge plus a gap of 13.
        const double commentLeft = test.commentLeft >= 0
                                       ? test.commentLeft
                                       : frameInBar(bar->likesListButton()).right() + 13;
        EXPECT_EQ(frameInBar(bar->commentButton()).left(), commentLeft);
        EXPECT_EQ(bar->commentButton()->title(), test.commentTitle);
        EXPECT_EQ(bar->shareButton()->isHidden(), test.shareHidden);
        EXPECT_EQ(bar->commentButton()->isHidden(), test.commentHidden);
        // The right-hand buttons end 48 points apart, at 375, 327 and 279. The share button's
        // place is checked even in the row that hides it.
        EXPECT_EQ(frameInBar(bar->drawerButton()).right(), 375);
        EXPECT_EQ(frameInBar(bar->bookmarkButton()).right(), 375 - 48);
        EXPECT_EQ(frameInBar(bar->shareButton()).right(), 375 - 96);
        EXPECT_EQ(frameInBar(bar->likeButton()), QRectF(0, 1, 54, 42));
    }
}

TEST_F(ContentCardHudViewTest, EachTapReachesTheActionsWithTheItem) {
    // A comment button that is hidden could not be tapped below, so the item must allow comments.
    show({{u"is_commentable"_qs, "true"}});
    // No actions are set yet, so these taps have nowhere to go and must do no harm. The exact list
    // below also shows that they are not delivered later.
    for (ui::Button* button : {bar->likeButton(), bar->drawerButton()})
        testsupport::tap(window, *button);

    auto actions = std::make_shared<cardfixtures::RecordedToolBarActions>();
    bar->setToolBarActionsController(actions);
    for (ui::Button* button : {bar->likeButton(), bar->likesListButton(), bar->commentButton(),
                               bar->shareButton(), bar->bookmarkButton(), bar->drawerButton()})
        testsupport::tap(window, *button);
    // One entry for each button in the order tapped, with 501 as the id of the fixture's item.
    EXPECT_EQ(actions->taps,
              (std::vector<QString>{u"like 501"_qs, u"likes list 501"_qs, u"comment 501"_qs,
                                    u"share 501"_qs, u"bookmark 501"_qs, u"menu 501"_qs}));
    // The like action is also handed the button itself, not only the item.
    EXPECT_EQ(actions->likeButton, bar->likeButton());

    // The actions stay set, so only the missing model can stop the tap; the count remains at the
    // six taps from above.
    bar->setViewModel(nullptr);
    testsupport::tap(window, *bar->likeButton());
    EXPECT_EQ(actions->taps.size(), 6u) << "without a model a tap does nothing";
}

} // namespace
