// Anchors on real views give the expected frames, and changed constraints re-solve.
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutGuide.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace {

using Constraints = std::vector<std::shared_ptr<ui::LayoutConstraint>>;

// Checks the constraint solver by laying out real views and comparing their frames. The
// table-driven part gives two views with intrinsic sizes to a case's build function, activates the
// constraints it returns, runs layout and compares both frames. The remaining tests keep hold of
// their constraints or use a real label, to cover changes after a first layout and a height that
// depends on width. Layout is requested explicitly before frames are read.
struct AnchorCase {
    const char* name;
    // Returns the constraints without activating them; the test does that. It may also set
    // priorities on the views, as the compression case does.
    std::function<Constraints(ui::View& parent, ui::View& a, ui::View& b)> build;
    // Frames are in the parent's coordinates, where the parent measures 300 x 400.
    QRectF expectedA;
    QRectF expectedB;
};

// A view with an intrinsic size, like a label or an image.
class Sized : public ui::View {
public:
    // An axis left at noIntrinsicMetric has no natural size; the test below sets both axes.
    QSizeF intrinsic{ui::View::noIntrinsicMetric, ui::View::noIntrinsicMetric};
    QSizeF intrinsicContentSize() const override { return intrinsic; }
};

} // namespace

class AnchorLayoutTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorLayoutTest, SolvesToTheExpectedFrames) {
    ui::Window window(QSizeF(300, 400));
    // The views are created with new and handed to their superviews, so the window's destruction
    // takes them along.
    auto* parent = new ui::View(QRectF(0, 0, 300, 400));
    auto* a = new Sized();
    auto* b = new Sized();
    // These sizes fill in whatever a case leaves open. The widths differ, so a mix-up of the two
    // views would show in the frames.
    a->intrinsic = QSizeF(100, 20);
    b->intrinsic = QSizeF(80, 20);
    window.addSubview(parent);
    parent->addSubview(a);
    parent->addSubview(b);
    ui::LayoutConstraint::activate(GetParam().build(*parent, *a, *b));
    window.layoutIfNeeded();
    EXPECT_EQ(a->frame(), GetParam().expectedA);
    EXPECT_EQ(b->frame(), GetParam().expectedB);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, AnchorLayoutTest,
    ::testing::Values(
        AnchorCase{"pinned_edges",
                   [](ui::View& p, ui::View& a, ui::View& b) {
                       // Constants are added to the other anchor, so insets from the right and
                       // bottom are negative. View a spans 16 to 284, 268 wide. View b starts at
                       // 36 + 8 = 44 and ends at 384, and the resulting height of 340 overrides
                       // its intrinsic 20.
                       return Constraints{
                           a.leftAnchor().constraintEqualTo(p.leftAnchor(), 16),
                           a.rightAnchor().constraintEqualTo(p.rightAnchor(), -16),
                           a.topAnchor().constraintEqualTo(p.topAnchor(), 16),
                           b.topAnchor().constraintEqualTo(a.bottomAnchor(), 8),
                           b.leadingAnchor().constraintEqualTo(a.leadingAnchor()),
                           b.bottomAnchor().constraintEqualTo(p.bottomAnchor(), -16)};
                   },
                   QRectF(16, 16, 268, 20), QRectF(16, 44, 80, 340)},
        AnchorCase{"centred",
                   [](ui::View& p, ui::View& a, ui::View& b) {
                       // View a lands at (300 - 100) / 2 = 100 and (400 - 20) / 2 = 190. View b
                       // shares its centre line at 150, so its left is 150 - 80 / 2 = 110.
                       return Constraints{a.centerXAnchor().constraintEqualTo(p.centerXAnchor()),
                                          a.centerYAnchor().constraintEqualTo(p.centerYAnchor()),
                                          b.centerXAnchor().constraintEqualTo(a.centerXAnchor()),
                                          b.topAnchor().constraintEqualTo(a.bottomAnchor())};
                   },
                   QRectF(100, 190, 100, 20), QRectF(110, 210, 80, 20)},
        AnchorCase{"ratio",
                   [](ui::View& p, ui::View& a, ui::View& b) {
                       // For dimensions the second argument is a multiplier and the third a
                       // constant, unlike the edge anchors. The width is 300 * 0.5 = 150 and the
                       // height 150 * 0.5 + 5 = 80; the fixed 40 wins over b's intrinsic width of
                       // 80.
                       return Constraints{
                           a.widthAnchor().constraintEqualTo(p.widthAnchor(), 0.5),
                           a.heightAnchor().constraintEqualTo(a.widthAnchor(), 0.5, 5),
                           a.leftAnchor().constraintEqualTo(p.leftAnchor()),
                           a.topAnchor().constraintEqualTo(p.topAnchor()),
                           b.leftAnchor().constraintEqualTo(a.rightAnchor()),
                           b.topAnchor().constraintEqualTo(p.topAnchor()),
                           b.widthAnchor().constraintEqualToConstant(40)};
                   },
                   QRectF(0, 0, 150, 80), QRectF(150, 0, 40, 20)},
        AnchorCase{"inequalities_with_priorities",
                   [](ui::View& p, ui::View& a, ui::View& b) {
                       // The inequalities keep their default priority and beat the equalities,
                       // even the one at 999. The losing equality still pulls: a stops at 200, the
                       // allowed width nearest to 120, and b at 50, the nearest to 70.
                       return Constraints{
                           a.leftAnchor().constraintEqualTo(p.leftAnchor()),
                           a.topAnchor().constraintEqualTo(p.topAnchor()),
                           a.widthAnchor().constraintGreaterThanOrEqualToConstant(200),
                           a.widthAnchor().constraintEqualToConstant(120)->withPriority(500),
                           b.leftAnchor().constraintEqualTo(p.leftAnchor()),
                           b.topAnchor().constraintEqualTo(p.topAnchor(), 30),
                           b.widthAnchor().constraintLessThanOrEqualToConstant(50),
                           b.widthAnchor().constraintEqualToConstant(70)->withPriority(999)};
                   },
                   QRectF(0, 0, 200, 20), QRectF(0, 30, 50, 20)},
        AnchorCase{"hugging_against_compression",
                   // Both sit on one row of 150 points; a resists compression more, b hugs less,
                   // so a keeps its 100 and b gives way.
                   [](ui::View& p, ui::View& a, ui::View& b) {
                       // The intrinsic widths need 100 + 80 = 180 points and the row has 150, so
                       // 30 must go. The lower resistance, 700 against 800, makes b lose them and
                       // end at 50.
                       a.setContentCompressionResistancePriority(800, ui::LayoutAxis::Horizontal);
                       b.setContentCompressionResistancePriority(700, ui::LayoutAxis::Horizontal);
                       return Constraints{a.leftAnchor().constraintEqualTo(p.leftAnchor()),
                                          b.leftAnchor().constraintEqualTo(a.rightAnchor()),
                                          b.rightAnchor().constraintEqualTo(p.leftAnchor(), 150),
                                          a.topAnchor().constraintEqualTo(p.topAnchor()),
                                          b.topAnchor().constraintEqualTo(p.topAnchor())};
                   },
                   QRectF(0, 0, 100, 20), QRectF(100, 0, 50, 20)},
        AnchorCase{"safe_area_guide",
                   [](ui::View& p, ui::View& a, ui::View& b) {
                       // Nothing is inset in this window, so the guide matches the parent's bounds
                       // and b sits in the corner at 300 - 80 = 220 and 400 - 20 = 380.
                       ui::LayoutGuide* safe = p.safeAreaLayoutGuide();
                       return Constraints{a.topAnchor().constraintEqualTo(safe->topAnchor()),
                                          a.leftAnchor().constraintEqualTo(safe->leftAnchor()),
                                          b.bottomAnchor().constraintEqualTo(safe->bottomAnchor()),
                                          b.rightAnchor().constraintEqualTo(safe->rightAnchor())};
                   },
                   QRectF(0, 0, 100, 20), QRectF(220, 380, 80, 20)}),
    [](const ::testing::TestParamInfo<AnchorCase>& info) { return std::string(info.param.name); });

TEST(AnchorLayoutReplacementTest, DeactivatingAndChangingConstraintsResolves) {
    ui::Window window(QSizeF(300, 400));
    auto* banner = new ui::View();
    window.addSubview(banner);
    // The constraints are kept in variables because later steps switch them off or change their
    // constants.
    auto left = banner->leftAnchor().constraintEqualTo(window.leftAnchor());
    auto right = banner->rightAnchor().constraintEqualTo(window.rightAnchor());
    auto height = banner->heightAnchor().constraintEqualToConstant(60);
    // With its top on the window's bottom edge the banner starts just out of view, at y = 400.
    auto below = banner->topAnchor().constraintEqualTo(window.bottomAnchor());
    ui::LayoutConstraint::activate({left, right, height, below});
    window.layoutIfNeeded();
    EXPECT_EQ(banner->frame(), QRectF(0, 400, 300, 60));

    // This one has to go before its replacement comes in: with a height of 60, the top and the
    // bottom cannot both be at 400.
    below->setActive(false);
    auto onScreen = banner->bottomAnchor().constraintEqualTo(window.bottomAnchor());
    onScreen->setActive(true);
    window.layoutIfNeeded();
    EXPECT_EQ(banner->frame(), QRectF(0, 340, 300, 60));

    // Constants can change while a constraint is active, and the next layout picks them up: the
    // bottom moves to 390 and the height to 40, so the top is at 350.
    onScreen->setConstant(-10);
    height->setConstant(40);
    window.layoutIfNeeded();
    EXPECT_EQ(banner->frame(), QRectF(0, 350, 300, 40));

    // A constraint whose view is destroyed goes away with it.
    delete banner;
    EXPECT_FALSE(onScreen->isActive());
    // The shared pointer outlives the view, so switching the constraint on again must have no
    // effect rather than reach for the deleted banner.
    onScreen->setActive(true);
    EXPECT_FALSE(onScreen->isActive());
}

TEST(AnchorLayoutReplacementTest, WrappedLabelGetsItsHeightFromItsWidth) {
    ui::Window window(QSizeF(300, 400));
    auto* label = new ui::Label();
    // Zero means no limit on the number of lines, so the height can grow with the text.
    label->setNumberOfLines(0);
    label->setText(QString("word ").repeated(60));
    window.addSubview(label);
    // No height or bottom is constrained: the height must come from the text wrapped at the solved
    // width, 300 - 10 - 10 = 280.
    ui::LayoutConstraint::activate(
        {label->leftAnchor().constraintEqualTo(window.leftAnchor(), 10),
         label->rightAnchor().constraintEqualTo(window.rightAnchor(), -10),
         label->topAnchor().constraintEqualTo(window.topAnchor())});
    window.layoutIfNeeded();
    EXPECT_EQ(label->frame().width(), 280);
    // One point of tolerance leaves room for rounding in the solved height.
    EXPECT_NEAR(label->frame().height(), label->textHeightForWidth(280), 1);
    // More than three lines' height proves that the text wrapped, which a single-line intrinsic
    // height would not.
    EXPECT_GT(label->frame().height(), 3 * label->font().lineHeight());
    EXPECT_FALSE(label->isTruncated());
}
