// Where the keyboard's focus ring is drawn: around what a button draws (its image and title)
// when it has no background, so that it crosses nothing beside them, around the whole button
// when it has one, around the text of a label that takes taps, around the rounded box of a
// field that draws none of its own, always a little inside the window's edges, and whole in
// sight once Tab has scrolled its stop into a list or a panel comes over it.
#include "platform/ui/FocusRing.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/WaitFor.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

class FocusRingTest : public ::testing::Test {
protected:
    FocusRingTest() {
        ui::setAnimationsCompleteImmediately(true);
        window.setRootViewController(root);
        window.makeKeyAndVisible();
        window.activateWindow();
    }
    ~FocusRingTest() override { ui::setAnimationsCompleteImmediately(false); }

    ui::Button* button(const QRectF& frame) {
        auto* added = new ui::Button(frame);
        added->addAction(ui::ControlEvent::TouchUpInside, [] {});
        root->view()->addSubview(added);
        return added;
    }
    /// The drawn ring's rectangle in the window, once Tab has brought the focus to `marked`.
    std::optional<QRectF> ringAround(const ui::View& marked) {
        window.layoutIfNeeded();
        for (int press = 0; press < 8 && window.keyboardFocus().focusedView() != &marked; ++press)
            QTest::keyClick(&window, Qt::Key_Tab);
        for (const ui::FocusRing* ring : window.findChildren<ui::FocusRing*>())
            if (ring->isVisible() && ring->marked() == &marked)
                return ring->convertRectTo(ring->bounds(), nullptr);
        return std::nullopt;
    }
    static QRectF inWindow(const ui::View& view) {
        return view.convertRectTo(view.bounds(), nullptr);
    }

    ui::Window window{QSizeF(375, 667)};
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
};

TEST_F(FocusRingTest, TheRingGoesAroundWhatTheButtonDrawsInsideTheWindow) {
    const ui::Image chevron = ui::Image::filled(ui::Color::black(), QSizeF(13, 21));
    const ui::Image heart = ui::Image::filled(ui::Color::black(), QSizeF(22, 20));
    struct Case {
        const char* name;
        std::function<ui::Button*()> make;
        // What the ring must hold and what it must leave clear (in the window).
        std::function<void(const ui::Button&, const QRectF& ring)> check;
    };
    const Case cases[] = {
        {"a back chevron at the window's left edge",
         [&] {
             ui::Button* back = button(QRectF(0, 0, 44, 44));
             back->setImage(chevron);
             return back;
         },
         [&](const ui::Button& back, const QRectF& ring) {
             EXPECT_TRUE(ring.contains(inWindow(*back.imageView())));
             EXPECT_GE(ring.left(), 2) << "clear of the window's side";
             EXPECT_GE(ring.top(), 2) << "clear of the window's top";
         }},
        {"Cancel at the window's right edge",
         [&] {
             ui::Button* cancel = button(QRectF(315, 10, 60, 44));
             cancel->setTitle(QStringLiteral("Cancel"));
             return cancel;
         },
         [&](const ui::Button& cancel, const QRectF& ring) {
             EXPECT_TRUE(ring.contains(inWindow(*cancel.titleLabel()).center()));
             EXPECT_LE(ring.right(), 373) << "clear of the window's side";
         }},
        {"a heart whose count overlaps its frame",
         [&] {
             ui::Button* like = button(QRectF(20, 600, 54, 40));
             like->setImage(heart);
             auto* count = new ui::Button(QRectF(64, 600, 20, 40));
             count->setTitle(QStringLiteral("3"));
             root->view()->addSubview(count);
             return like;
         },
         [&](const ui::Button& like, const QRectF& ring) {
             EXPECT_TRUE(ring.contains(inWindow(*like.imageView())));
             EXPECT_LE(ring.right(), 64) << "the count beside the heart stays clear";
         }},
        {"a filled button",
         [&] {
             ui::Button* save = button(QRectF(20, 300, 335, 40));
             save->setTitle(QStringLiteral("SAVE"));
             save->setBackgroundImage(ui::Image::filled(ui::Color::rgb255(0, 122, 255)));
             return save;
         },
         [&](const ui::Button& save, const QRectF& ring) { EXPECT_EQ(ring, inWindow(save)); }},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        ui::Button* marked = example.make();
        const std::optional<QRectF> ring = ringAround(*marked);
        ASSERT_TRUE(ring);
        example.check(*marked, *ring);
        delete marked;
    }
}

// A label that takes taps ("Change Image" at the right of its card) is marked around its text,
// wherever its alignment puts it in a wider frame: the ring crosses none of it.
TEST_F(FocusRingTest, TheRingGoesAroundTheTextOfALabelThatTakesTaps) {
    const std::pair<const char*, ui::TextAlignment> alignments[] = {
        {"right", ui::TextAlignment::Right},
        {"centred", ui::TextAlignment::Center},
        {"natural", ui::TextAlignment::Natural},
    };
    for (const auto& [name, alignment] : alignments) {
        SCOPED_TRACE(name);
        auto* label = new ui::Label(QRectF(230, 300, 110, 38));
        label->setText(QStringLiteral("Change Image"));
        label->setFont(ui::Font::system(14, ui::Font::Weight::Medium));
        label->setTextAlignment(alignment);
        label->setUserInteractionEnabled(true);
        label->addGestureRecognizer(
            std::make_shared<ui::TapGestureRecognizer>([](ui::GestureRecognizer&) {}));
        root->view()->addSubview(label);
        const std::optional<QRectF> ring = ringAround(*label);
        ASSERT_TRUE(ring);
        const QSizeF text = label->sizeThatFits(QSizeF(110, 38));
        ASSERT_LT(text.width(), 110);
        const double left = alignment == ui::TextAlignment::Right    ? 340 - text.width()
                            : alignment == ui::TextAlignment::Center ? 285 - text.width() / 2
                                                                     : 230;
        const QRectF drawn(left, 319 - text.height() / 2, text.width(), text.height());
        // The ring's line is 3 points wide, drawn inside its rectangle.
        EXPECT_TRUE(ring->adjusted(3, 3, -3, -3).contains(drawn))
            << "ring " << ring->x() << "," << ring->y() << " " << ring->width() << "x"
            << ring->height();
        delete label;
    }
}

// Tab and Shift+Tab to a small button without a background at either end of a list, out of
// sight: the list scrolls far enough to show the ring that stands outside the button, not just
// the button, so that the list's edge cuts none of it.
TEST_F(FocusRingTest, AStopScrolledIntoAListShowsItsRingWhole) {
    auto* list = new ui::ScrollView(QRectF(0, 100, 375, 400));
    list->setContentSize(QSizeF(375, 1200));
    root->view()->addSubview(list);
    const ui::Image cross = ui::Image::filled(ui::Color::black(), QSizeF(22, 22));
    std::vector<ui::Button*> buttons;
    for (const double top : {20.0, 1150.0}) {
        auto* close = new ui::Button(QRectF(300, top, 22, 22));
        close->setImage(cross);
        close->addAction(ui::ControlEvent::TouchUpInside, [] {});
        list->addSubview(close);
        buttons.push_back(close);
    }
    list->setContentOffset(QPointF(0, 400));
    window.layoutIfNeeded();
    struct Case {
        const char* name;
        std::vector<Qt::Key> keys;
        ui::Button* stop;
    };
    const Case cases[] = {{"Tab down to the last", {Qt::Key_Tab, Qt::Key_Tab}, buttons[1]},
                          {"Shift+Tab up to the first", {Qt::Key_Backtab}, buttons[0]}};
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        for (const Qt::Key key : example.keys)
            QTest::keyClick(&window, key);
        ASSERT_EQ(window.keyboardFocus().focusedView(), example.stop);
        const std::optional<QRectF> ring = ringAround(*example.stop);
        ASSERT_TRUE(ring);
        EXPECT_TRUE(inWindow(*list).contains(*ring))
            << "ring from " << ring->top() << " to " << ring->bottom();
    }
}

// A panel comes over the lower half of a list (a toast) where it covers the ring around a
// focused small button, which stands a little outside the button, but not the button itself: the
// list moves the ring clear of the panel.
TEST_F(FocusRingTest, APanelOverTheRingOfAFocusedStopMovesTheRingClear) {
    auto* list = new ui::ScrollView(QRectF(0, 100, 375, 400));
    list->setContentSize(QSizeF(375, 1200));
    root->view()->addSubview(list);
    auto* close = new ui::Button(QRectF(300, 296, 22, 22));
    close->setImage(ui::Image::filled(ui::Color::black(), QSizeF(22, 22)));
    close->addAction(ui::ControlEvent::TouchUpInside, [] {});
    list->addSubview(close);
    // The window's first screen has had its focus placed.
    ASSERT_TRUE(testsupport::waitFor([&] { return window.isActiveWindow(); }));
    QCoreApplication::processEvents();
    const std::optional<QRectF> before = ringAround(*close);
    ASSERT_TRUE(before);
    const QRectF panelPlace(40, inWindow(*close).bottom() + 2, 295, 50);
    ASSERT_TRUE(before->intersects(panelPlace)) << "the ring stands where the panel comes";
    root->view()->addSubview(new ui::View(panelPlace));
    ASSERT_TRUE(testsupport::waitFor([&] {
        const std::optional<QRectF> ring = ringAround(*close);
        return ring && !ring->intersects(panelPlace);
    })) << "the ring from "
        << ringAround(*close)->top() << " to " << ringAround(*close)->bottom()
        << ", the panel from " << panelPlace.top();
}

// A search field whose text field draws nothing of its own inside a rounded box (an icon or a
// button beside it in the box): the ring goes around the box, rounded as it is, not around the
// text field inside it.
TEST_F(FocusRingTest, TheRingGoesAroundTheRoundedBoxOfAField) {
    auto* box = new ui::View(QRectF(16, 500, 343, 40));
    box->setCornerRadius(20);
    box->setBorderWidth(0.5);
    box->setBackgroundColor(ui::Color::white(0.97));
    auto* field = new ui::TextField(QRectF(16, 0, 284, 40));
    box->addSubview(field);
    root->view()->addSubview(box);
    window.layoutIfNeeded();
    ASSERT_TRUE(testsupport::waitFor([&] { return window.isActiveWindow(); }));
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(field->isFirstResponder());
    // Editing ends (Return, Escape): the field keeps the focus, ringed.
    field->resignFirstResponder();
    const std::optional<QRectF> ring = ringAround(*field);
    ASSERT_TRUE(ring);
    EXPECT_EQ(*ring, inWindow(*box));
    ui::FocusRing* drawn = nullptr;
    for (ui::FocusRing* each : window.findChildren<ui::FocusRing*>())
        drawn = each->isVisible() ? each : drawn;
    ASSERT_TRUE(drawn);
    QImage pixels(drawn->QWidget::size(), QImage::Format_ARGB32);
    pixels.fill(Qt::transparent);
    drawn->render(&pixels, QPoint(), QRegion(), QWidget::DrawChildren);
    const auto blue = [&](int x, int y) {
        return qBlue(pixels.pixel(x, y)) > 200 && qAlpha(pixels.pixel(x, y)) > 200;
    };
    EXPECT_TRUE(blue(1, pixels.height() / 2)) << "along the box's side";
    EXPECT_FALSE(blue(2, 2)) << "round at the box's corner";
}

} // namespace
