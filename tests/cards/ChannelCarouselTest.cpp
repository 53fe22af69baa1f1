// Carousels of channels: the view models of the channel and explore cells, the data source
// that picks each item's cell, the channel cell that follows its stored channel until it is
// reused, and the explore cell.
#include "Views/Carousel/CarouselView.h"
#include "Views/Carousel/FollowChannelCarouselCell.h"
#include "Views/Carousel/FollowChannelCarouselCellDelegate.h"
#include "Views/Carousel/FollowChannelCarouselCellViewModel.h"
#include "Views/Carousel/FollowChannelCarouselViewModel.h"
#include "Views/Carousel/FollowChannelExploreCarouselCell.h"
#include "Views/Carousel/FollowChannelExploreCarouselCellViewModel.h"
#include "Views/FollowChannelCarouselButton.h"
#include "Views/GradientView.h"

#include "Extensions/ColorPalette.h"
#include "Lib/Storage.h"
#include "Models/ZRFeedCallToActionItem.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/cards/StoredChannels.h"
#include "tests/support/Tap.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/WaitFor.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

using namespace ferrolin;

// The subject is used twice: as the id that the view model looks up, and as the tail of the title,
// so subject "12" gives "Follow 12". Without a button the "buttons" array is still there but
// empty.
std::shared_ptr<ZRFeedCallToActionItem> channelItem(const QString& subject,
                                                    bool withButton = true) {
    const QJsonArray buttons = withButton
                                   ? QJsonArray{QJsonObject{{u"button_text"_qs, u"Follow"_qs},
                                                            {u"type"_qs, u"submission"_qs}}}
                                   : QJsonArray{};
    return ZRFeedCallToActionItem::fromJSON(QJsonObject{{u"id"_qs, 800},
                                                        {u"subject_id"_qs, subject},
                                                        {u"subtype"_qs, u"channel_follow"_qs},
                                                        {u"title"_qs, u"Follow "_qs + subject},
                                                        {u"buttons"_qs, buttons}});
}

/// The owner's side of the cells: what they reported.
class RecordedCellDelegate : public FollowChannelCarouselCellDelegate {
public:
    void didTapFollowButton(FollowChannelCarouselButton&,
                            const FollowChannelCarouselCellViewModel& viewModel,
                            FollowChannelCarouselCell&) override {
        // Keeps the channel's id rather than a reference, so the record can be read whatever
        // becomes of the cell and its view model.
        followTaps.push_back(viewModel.channel.id);
    }
    void didTapExploreCell(FollowChannelExploreCarouselCell&) override { ++exploreTaps; }

    std::vector<qint64> followTaps;
    int exploreTaps = 0;
};

class ChannelCarouselTest : public testsupport::ContainerTest {
protected:
    /// `cell` in the window at a carousel item's size.
    template <class Cell> Cell* showCell(Cell* cell) {
        // The layout is forced after the frame is set, so that the tests read final frames. The
        // constants give an item of 130 by 150 points, the numbers the expectations below are
        // written in.
        window.addSubview(cell);
        cell->setFrame(QRectF(QPointF(10, 10), CarouselView::Constants::itemSize()));
        window.layoutIfNeeded();
        return cell;
    }
    // The channel has to be in the store before this is called: make returns null for a subject
    // that is not stored, and a test would then give its cell no model.
    static std::shared_ptr<FollowChannelCarouselCellViewModel>
    channelModel(const QString& subject) {
        return FollowChannelCarouselCellViewModel::make(channelItem(subject));
    }
    // Members are destroyed in reverse order, so the store, declared first, outlives the window
    // and the delegate.
    cardfixtures::AppStore store;
    ui::Window window{QSizeF(375, 667)};
    std::shared_ptr<RecordedCellDelegate> delegate = std::make_shared<RecordedCellDelegate>();
};

TEST_F(ChannelCarouselTest, ViewModelsNeedAStoredChannelAndAButton) {
    struct Case {
        QString subject;
        bool withButton;
        qint64 followers;
        // An empty string and no value mean different things here: a channel without followers
        // still has a model, whose details are empty.
        std::optional<QString> details; // none: no view model
    };
    // The first three rows fix the wording: 0 gives no text, 1 the singular and 12 the plural.
    // "12a" shows that the whole subject must be a number, as its leading digits name a stored
    // channel and still give no model.
    const Case cases[] = {
        {u"12"_qs, true, 0, u""_qs},
        {u"12"_qs, true, 1, u"1 Follower"_qs},
        {u"12"_qs, true, 12, u"12 Followers"_qs},
        {u"12a"_qs, true, 12, std::nullopt},
        {u""_qs, true, 12, std::nullopt},
        {u"13"_qs, true, 12, std::nullopt}, // not stored
        {u"12"_qs, false, 12, std::nullopt},
    };
    for (const Case& test : cases) {
        // Channel 12 is written again for each row with that row's count, also where no model is
        // expected, so those rows fail for their subject or missing button and not for an empty
        // store.
        cardfixtures::storeChannel(12, test.followers);
        const auto model =
            FollowChannelCarouselCellViewModel::make(channelItem(test.subject, test.withButton));
        // Compares both ways, so an unexpected model fails as well as a missing one. Past the
        // check for null below, the details are known to hold a value and can be dereferenced.
        ASSERT_EQ(model != nullptr, test.details.has_value()) << test.subject.toStdString();
        if (!model)
            continue;
        EXPECT_EQ(model->details, *test.details);
        EXPECT_EQ(model->title.string(), u"Follow 12"_qs);
        EXPECT_EQ(model->channel.id, 12);
        EXPECT_EQ(model->buttonModel.buttonText, u"Follow"_qs);
    }

    // The explore model takes nothing from the store: its title is fixed, and it has neither
    // picture nor details.
    const FollowChannelExploreCarouselCellViewModel explore;
    EXPECT_EQ(explore.title.string(), u"Discover more channels"_qs);
    EXPECT_FALSE(explore.image);
    EXPECT_EQ(explore.details, u""_qs);
    // A carousel without a list of items counts as empty. The count is asked for without a
    // collection view, so it has to come from the items alone.
    EXPECT_EQ(FollowChannelCarouselViewModel(std::nullopt, delegate).numberOfItems(nullptr, 0), 0);
}

TEST_F(ChannelCarouselTest, TheDataSourcePicksEachItemsCellAndHandsItTheDelegate) {
    // Both channels go in with one call, because storeChannels drops the stored channels that are
    // not in its list. The models below are made from these records, so they come after.
    Storage::shared().storeChannels({cardfixtures::channel(4, 3), cardfixtures::channel(6, 1)});
    auto model = std::make_shared<FollowChannelCarouselViewModel>(
        std::vector<std::shared_ptr<CarouselCellViewModel>>{
            channelModel(u"4"_qs), channelModel(u"6"_qs),
            std::make_shared<FollowChannelExploreCarouselCellViewModel>()},
        delegate);
    auto* carousel = new CarouselView(model, nullptr, CarouselView::defaultLayout());
    // An identifier needs its class before a cell is asked for under it, so both registrations
    // come before the carousel gets its size and is laid out.
    carousel->registerCell<FollowChannelCarouselCell>(
        QString::fromLatin1(FollowChannelCarouselViewModel::followCellIdentifier));
    carousel->registerCell<FollowChannelExploreCarouselCell>(
        QString::fromLatin1(FollowChannelCarouselViewModel::followExploreCellIdentifier));
    window.addSubview(carousel);
    // Three items of 130 points need at least 390, more than the 375 here, so the last one is cut
    // at the edge. It still counts as visible, which the wait for 3 cells relies on.
    carousel->setFrame(QRectF(0, 0, 375, 150));
    window.layoutIfNeeded();
    ASSERT_TRUE(waitFor([&] { return carousel->collectionView()->visibleCells().size() == 3; }));

    const QString identifiers[] = {u"followCellIdentifier"_qs, u"followCellIdentifier"_qs,
                                   u"followExploreCellIdentifier"_qs};
    for (int row = 0; row < 3; ++row) {
        // The cast holds for the last row too, since the explore cell is a kind of channel cell.
        // This lets one loop check the delegate and model of all three.
        auto* cell = qobject_cast<FollowChannelCarouselCell*>(
            carousel->collectionView()->cellForItem(ui::IndexPath{0, row}));
        ASSERT_TRUE(cell) << row;
        // The expected names are written out instead of taken from the constants, so a change to a
        // constant's value fails here.
        EXPECT_EQ(cell->reuseIdentifier(), identifiers[row]);
        EXPECT_EQ(cell->delegate(), delegate) << row;
        // Compares pointers: the cell must hold the very model of its row. Two null pointers would
        // also be equal, hence the next check.
        EXPECT_EQ(cell->viewModel(), (*model->items)[size_t(row)]);
        EXPECT_TRUE(cell->viewModel()) << row;
    }
    // The loop's cast cannot tell the two cell classes apart, so the last row's class is checked
    // by itself.
    EXPECT_TRUE(qobject_cast<FollowChannelExploreCarouselCell*>(
        carousel->collectionView()->cellForItem(ui::IndexPath{0, 2})));
}

TEST_F(ChannelCarouselTest, AChannelCellShowsItsStoredChannelUntilReused) {
    cardfixtures::storeChannel(5, 3);
    auto* cell = showCell(new FollowChannelCarouselCell());
    cell->setViewModel(channelModel(u"5"_qs));
    EXPECT_TRUE(cell->isObservingChannel());
    // The watch takes its first look at the record on the main loop.
    ASSERT_TRUE(waitFor([&] { return cell->detailLabel()->text() == u"3 Followers"_qs; }));
    // The button's tint goes with its state: white while the channel is not followed, green once
    // it is.
    EXPECT_FALSE(cell->followButton()->isFollowing());
    EXPECT_EQ(cell->followButton()->tintColor(), ui::Color::white(1));
    // Converted to the cell's coordinates, where a button 44 points wide that ends at 130 starts
    // at 86.
    const QRectF button = cell->followButton()->convertRectTo(cell->followButton()->bounds(), cell);
    EXPECT_EQ(button, QRectF(130 - 44, 0, 44, 44)) << "in the top right corner";

    // A follow confirmed by the service, written to the store, shows at once.
    cardfixtures::storeChannel(5, 4, true);
    // The cell is given no new view model here; the new count and the follow state can reach it
    // only through its watch on the store.
    ASSERT_TRUE(waitFor([&] { return cell->detailLabel()->text() == u"4 Followers"_qs; }));
    EXPECT_TRUE(cell->followButton()->isFollowing());
    EXPECT_EQ(cell->followButton()->tintColor(), ColorPalette::followGreen);

    // After reuse, the previous channel no longer reaches the cell.
    cell->prepareForReuse();
    EXPECT_FALSE(cell->isObservingChannel());
    // The count of 9 differs from the 4 on show, so an update that still came through would be
    // seen in the text.
    cardfixtures::storeChannel(5, 9, false);
    // A commit reaches the observers of every instance of the store within two queued calls.
    ASSERT_TRUE(waitForQueuedCalls(2));
    // Reuse stops the watch but does not clear the label, so the old text is what an undisturbed
    // cell shows.
    EXPECT_EQ(cell->detailLabel()->text(), u"4 Followers"_qs);

    // The removal of the channel from the store leaves the cell as it is.
    cell->setViewModel(channelModel(u"5"_qs));
    // Read without waiting: the text comes straight from the model just made, which took the 9
    // from the store, and not from the watch.
    EXPECT_EQ(cell->detailLabel()->text(), u"9 Followers"_qs);
    // Lets the new watch take its first look while the channel is still stored, so that the next
    // step tests a removal and not a record missing from the start.
    ASSERT_TRUE(waitForQueuedCalls(2));
    // A list without channel 5 removes it from the store.
    Storage::shared().storeChannels({cardfixtures::channel(7, 1)});
    ASSERT_TRUE(waitForQueuedCalls(2));
    EXPECT_EQ(cell->detailLabel()->text(), u"9 Followers"_qs);
    EXPECT_TRUE(cell->viewModel());
}

TEST_F(ChannelCarouselTest, FollowTapsReachTheDelegateOnlyForAChannel) {
    cardfixtures::storeChannel(5, 3);
    auto* cell = showCell(new FollowChannelCarouselCell());
    cell->setDelegate(delegate);
    // A plain carousel model has no channel to follow, so the tap is dropped although the cell has
    // a delegate.
    cell->setViewModel(std::make_shared<CarouselCellViewModel>(std::nullopt, u"Plain"_qs, u""_qs));
    testsupport::tap(window, *cell->followButton());
    EXPECT_TRUE(delegate->followTaps.empty()) << "not a channel";

    cell->setViewModel(channelModel(u"5"_qs));
    testsupport::tap(window, *cell->followButton());
    // The whole list is compared, so a tap reported twice, or the earlier one arriving late, would
    // fail.
    EXPECT_EQ(delegate->followTaps, std::vector<qint64>{5});
    EXPECT_EQ(delegate->exploreTaps, 0);

    // Nothing can be recorded from here on; the last tap only has to return without touching the
    // released delegate.
    delegate.reset();
    testsupport::tap(window, *cell->followButton()); // the owner is gone: nothing happens
}

TEST_F(ChannelCarouselTest, TheExploreCellShowsOnlyItsPictureAndTitleAndReportsTaps) {
    auto* cell = showCell(new FollowChannelExploreCarouselCell());
    cell->setDelegate(delegate);
    cell->setViewModel(std::make_shared<FollowChannelExploreCarouselCellViewModel>());
    window.layoutIfNeeded();
    // These views come from the channel cell that this one extends. Each has to be hidden, or it
    // would show through beside the explore picture and label.
    for (const ui::View* view : std::initializer_list<const ui::View*>{
             cell->followButton(), cell->imageView(), cell->shadowView(), cell->titleLabel(),
             cell->detailLabel(), cell->loadingSpinner()})
        EXPECT_TRUE(view->isHidden());
    EXPECT_EQ(cell->exploreLabel()->text(), u"Discover more channels"_qs);
    // Compared as QImage, whose equality looks at the pixels, so two separately loaded copies of
    // the icon are equal.
    EXPECT_EQ(cell->exploreImageView()->image().toQImage(),
              ui::Image::named(u"empty-channels-icon"_qs).toQImage());
    const auto inCell = [cell](const ui::View* view) {
        return view->convertRectTo(view->bounds(), cell);
    };
    EXPECT_EQ(inCell(cell->exploreImageView()).top(), 20);
    // The picture takes 0.7 of the cell's width, about 91 of 130 points.
    EXPECT_EQ(inCell(cell->exploreImageView()).width(), 130 * 0.7);
    EXPECT_EQ(inCell(cell->exploreLabel()).bottom(), 150 - 20);
    EXPECT_EQ(inCell(cell->maskingView()), cell->bounds());
    EXPECT_EQ(cell->contentView()->subviews().back(), cell->maskingView()) << "on top";

    // The tap needs a point in the window: the cell sits at (10, 10) and its centre is (65, 75),
    // which gives (75, 85). It hits whatever is on top there, the masking view that covers the
    // cell.
    testsupport::tapAt(window, cell->convertTo(cell->bounds().center(), nullptr));
    EXPECT_EQ(delegate->exploreTaps, 1);
    EXPECT_TRUE(delegate->followTaps.empty());
}

} // namespace
