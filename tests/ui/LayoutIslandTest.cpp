// Views that keep their own frames split a window's constraints into systems solved apart;
// constraints reaching across them, and the changes that join or split them, still give the
// frames a whole-window solve would.
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutGuide.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

class IslandItem : public ui::View {
public:
    explicit IslandItem(QSizeF size) : intrinsic_(size) {}
    QSizeF intrinsicContentSize() const override { return intrinsic_; }
    void resize(QSizeF size) {
        intrinsic_ = size;
        invalidateIntrinsicContentSize();
    }

private:
    QSizeF intrinsic_;
};

// A window with a card that keeps its own frame (as a table's cell does), a title constrained
// inside the card, and a bar constrained in the window.
struct IslandCardScene {
    ui::Window window{QSizeF(300, 400)};
    ui::View* card = new ui::View(QRectF(0, 100, 300, 80));
    IslandItem* title = new IslandItem(QSizeF(100, 20));
    IslandItem* bar = new IslandItem(QSizeF(300, 10));

    IslandCardScene() {
        window.addSubview(card);
        card->addSubview(title);
        window.addSubview(bar);
        ui::LayoutConstraint::activate({title->leftAnchor().constraintEqualTo(card->leftAnchor()),
                                        title->topAnchor().constraintEqualTo(card->topAnchor(), 8),
                                        bar->leftAnchor().constraintEqualTo(window.leftAnchor())});
    }
};

} // namespace

TEST(LayoutIslandTest, AConstraintReachingIntoACardFollowsItsMovesAndChanges) {
    IslandCardScene scene;
    auto below = scene.bar->topAnchor().constraintEqualTo(scene.title->bottomAnchor(), 4);
    below->setActive(true);
    scene.window.layoutIfNeeded();
    EXPECT_EQ(scene.title->frame(), QRectF(0, 8, 100, 20));
    EXPECT_EQ(scene.bar->frame(), QRectF(0, 132, 300, 10));

    // The card only moves: nothing inside it changes, but the bar hangs from its title.
    scene.card->setFrame(QRectF(0, 150, 300, 80));
    scene.window.layoutIfNeeded();
    EXPECT_EQ(scene.bar->frame(), QRectF(0, 182, 300, 10));

    // The title grows inside the card.
    scene.title->resize(QSizeF(100, 50));
    scene.window.layoutIfNeeded();
    EXPECT_EQ(scene.bar->frame(), QRectF(0, 212, 300, 10));

    // Without the reaching constraint the two systems split; the window's is solved anew.
    below->setActive(false);
    scene.bar->topAnchor().constraintEqualTo(scene.window.topAnchor(), 10)->setActive(true);
    scene.window.layoutIfNeeded();
    EXPECT_EQ(scene.bar->frame(), QRectF(0, 10, 300, 10));
    scene.card->setFrame(QRectF(0, 20, 300, 80));
    scene.title->resize(QSizeF(120, 20));
    scene.window.layoutIfNeeded();
    EXPECT_EQ(scene.title->frame(), QRectF(0, 8, 120, 20));
    EXPECT_EQ(scene.bar->frame(), QRectF(0, 10, 300, 10));
}

TEST(LayoutIslandTest, RemovingACardGivesTheWindowsViewsBackTheirOwnPlaces) {
    IslandCardScene scene;
    // The bar wants the top but must stay below the card's title while the card is there.
    ui::LayoutConstraint::activate(
        {scene.bar->topAnchor().constraintEqualTo(scene.window.topAnchor())->withPriority(500),
         scene.bar->topAnchor().constraintGreaterThanOrEqualTo(scene.title->bottomAnchor())});
    scene.window.layoutIfNeeded();
    EXPECT_EQ(scene.bar->frame(), QRectF(0, 128, 300, 10));

    scene.card->removeFromSuperview();
    scene.window.layoutIfNeeded();
    EXPECT_EQ(scene.bar->frame(), QRectF(0, 0, 300, 10));
    delete scene.card;
}

TEST(LayoutIslandTest, ACardThatStopsKeepingItsFrameIsSolvedWithTheWindow) {
    IslandCardScene scene;
    scene.window.layoutIfNeeded();
    const std::vector<std::shared_ptr<ui::LayoutConstraint>> placing{
        scene.card->leftAnchor().constraintEqualTo(scene.window.leftAnchor()),
        scene.card->topAnchor().constraintEqualTo(scene.bar->bottomAnchor()),
        scene.card->widthAnchor().constraintEqualToConstant(200),
        scene.card->bottomAnchor().constraintEqualTo(scene.title->bottomAnchor(), 8)};
    ui::LayoutConstraint::activate(placing);
    scene.bar->topAnchor().constraintEqualTo(scene.window.topAnchor(), 30)->setActive(true);
    scene.card->setTranslatesAutoresizingMaskIntoConstraints(false);
    scene.window.layoutIfNeeded();
    EXPECT_EQ(scene.card->frame(), QRectF(0, 40, 200, 36));
    EXPECT_EQ(scene.title->frame(), QRectF(0, 8, 100, 20));

    ui::LayoutConstraint::deactivate(placing);
    scene.card->setTranslatesAutoresizingMaskIntoConstraints(true);
    scene.card->setFrame(QRectF(0, 300, 300, 80));
    scene.title->resize(QSizeF(100, 30));
    scene.window.layoutIfNeeded();
    EXPECT_EQ(scene.card->frame(), QRectF(0, 300, 300, 80));
    EXPECT_EQ(scene.title->frame(), QRectF(0, 8, 100, 30));
}

TEST(LayoutIslandTest, ACardsSafeAreaFollowsItsPlaceInTheWindow) {
    ui::Window window(QSizeF(300, 400));
    window.setWindowSafeAreaInsets(ui::EdgeInsets{40, 0, 0, 0});
    auto* panel = new ui::View(QRectF(0, 0, 300, 200));
    auto* content = new IslandItem(QSizeF(100, 20));
    window.addSubview(panel);
    panel->addSubview(content);
    ui::LayoutConstraint::activate(
        {content->topAnchor().constraintEqualTo(panel->safeAreaLayoutGuide()->topAnchor()),
         content->leftAnchor().constraintEqualTo(panel->leftAnchor())});
    window.layoutIfNeeded();
    EXPECT_EQ(content->frame().y(), 40);

    for (const auto& [panelTop, contentTop] : {std::pair{30.0, 10.0}, {100.0, 0.0}, {0.0, 40.0}}) {
        panel->setFrame(QRectF(0, panelTop, 300, 200));
        window.layoutIfNeeded();
        EXPECT_EQ(content->frame().y(), contentTop) << "panel at " << panelTop;
    }
}
