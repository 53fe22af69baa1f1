// The picker sheet presented over a screen: the wheel's and the bar's frames, and what OK and
// Cancel report, tapped as a member would.
#include "Views/ZRPickerControllerViewController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/Tap.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// Keeps every reported choice in order, so a test can tell one report from two, and an empty list
// means that nothing was reported.
struct Recorder : ZRPickerProtocol {
    QStringList choices;
    void pickerDidSelect(const QString& choice) override { choices << choice; }
};

// Row texts count from zero: rows(3) gives "choice 0" to "choice 2", and rows(0) gives an empty
// list.
QStringList rows(int count) {
    QStringList list;
    for (int row = 0; row < count; ++row)
        list << QStringLiteral("choice %1").arg(row);
    return list;
}

class PickerSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With animations ending at once, a tap that closes the sheet has finished closing it when
        // the next line checks the presenter. The setting outlives the fixture, so TearDown()
        // switches it back for other tests.
        ui::setAnimationsCompleteImmediately(true);
        window.setRootViewController(root);
        window.makeKeyAndVisible();
    }
    void TearDown() override { ui::setAnimationsCompleteImmediately(false); }

    std::shared_ptr<ZRPickerControllerViewController> present(const QStringList& choices) {
        auto sheet = std::make_shared<ZRPickerControllerViewController>(choices, recorder);
        sheet->setModalPresentationStyle(ui::ModalPresentationStyle::OverFullScreen);
        root->present(sheet, false);
        window.layoutIfNeeded();
        return sheet;
    }
    ui::Button& barButton(ZRPickerControllerViewController& sheet, int index) {
        // The cast is unchecked, so the index must be that of a button; the tests pass 0 for
        // Cancel and 2 for OK.
        return *static_cast<ui::Button*>(sheet.toolBar()->itemViews().at(std::size_t(index)));
    }

    ui::Window window;
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

} // namespace

TEST_F(PickerSheetTest, WheelAndBarSitInTheMiddleAtTheirSizes) {
    struct Case {
        int rows;
        double wheelHeight;
    };
    // Three rows take their full 3 × 40 = 120. Ten rows take two thirds of 400, about 266.7. Two
    // thirds for thirty rows would be 800, more than the window's height of 667, and the wheel
    // stops at 517.
    for (const Case& test : {Case{3, 120}, Case{10, 10 * 40 * 2 / 3.0}, Case{30, 517}}) {
        SCOPED_TRACE(test.rows);
        auto sheet = present(rows(test.rows));
        const QRectF wheel = sheet->pickerView()->frame();
        const QRectF bar = sheet->toolBar()->frame();
        EXPECT_NEAR(wheel.height(), test.wheelHeight, 1e-3);
        EXPECT_EQ(wheel.width(), 335);
        EXPECT_NEAR(wheel.center().x(), 187.5, 1e-3);
        // The wheel alone is centred in the 375 × 667 window. The bar hangs below it, so wheel and
        // bar together sit 25 lower than the middle.
        EXPECT_NEAR(wheel.center().y(), 333.5, 1e-3);
        EXPECT_EQ(bar.size(), QSizeF(335, 50));
        EXPECT_EQ(bar.left(), wheel.left());
        EXPECT_NEAR(bar.top(), wheel.bottom(), 1e-3);
        EXPECT_EQ(sheet->transparencyView()->frame(), QRectF(0, 0, 375, 667));
        EXPECT_EQ(sheet->pickerView()->numberOfRowsInComponent(0), test.rows);
        EXPECT_EQ(barButton(*sheet, 0).title(), "Cancel");
        EXPECT_EQ(barButton(*sheet, 2).title(), "OK");
        // A tap on the backdrop leaves the sheet open.
        testsupport::sendPointer(window, QEvent::MouseButtonPress, QPointF(10, 10));
        testsupport::sendPointer(window, QEvent::MouseButtonRelease, QPointF(10, 10));
        EXPECT_EQ(root->presentedViewController(), sheet.get());
        // Closes the sheet so that the next case can present its own from the same root.
        sheet->dismiss(false);
    }
}

TEST_F(PickerSheetTest, OkReportsTheSelectedTextAndCancelReportsNothing) {
    struct Case {
        const char* name;
        QStringList rows;
        std::optional<QString> preselected;
        int button; // 0 Cancel, 2 OK
        QStringList reported;
    };
    const std::vector<Case> cases = {
        {"preselected text", {"a", "b", "c"}, QStringLiteral("b"), 2, {"b"}},
        {"text not among the rows", {"a", "b", "c"}, QStringLiteral("z"), 2, {"a"}},
        {"nothing preselected", {"a", "b", "c"}, std::nullopt, 2, {"a"}},
        {"cancel", {"a", "b", "c"}, QStringLiteral("b"), 0, {}},
        {"no rows", {}, std::nullopt, 2, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        recorder->choices.clear();
        auto sheet = present(test.rows);
        // The choice is set after the sheet has been presented and laid out, so it has to move a
        // wheel that already exists.
        sheet->setPreselectedChoice(test.preselected);
        // Only the presenter keeps the sheet, so closing it releases it during the tap.
        ui::Button& button = barButton(*sheet, test.button);
        // The weak pointer must be taken while the sheet is still held here; it turns null when
        // the sheet is destroyed. The button belongs to the sheet, so its reference is not used
        // after the tap.
        QPointer<ZRPickerControllerViewController> weakSheet = sheet.get();
        sheet.reset();
        testsupport::tap(window, button);
        EXPECT_EQ(recorder->choices, test.reported);
        EXPECT_EQ(root->presentedViewController(), nullptr);
        EXPECT_TRUE(weakSheet.isNull());
    }
}
