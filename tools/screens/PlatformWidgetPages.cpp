/*
 * Builds pages that hold widgets in fixed states for a still picture. A page gives the window a
 * root controller, in most cases a plain screen whose callback fills its view once that is loaded.
 * Pages with something on top lay the window out after setting the root and only then show the
 * alert, sheet or spinner, so that the screen below has its frames by then. Alerts get a scheduler
 * that drops its work, which keeps them up while the page is drawn.
 */
#include "PlatformWidgetPages.h"

#include "Views/InAppNotificationView.h"
#include "Views/XToTextButton.h"
#include "Views/ZRActivityIndicatorView.h"
#include "Views/ZRButton.h"
#include "Views/ZRPickerControllerViewController.h"
#include "Views/ZRSpinner.h"
#include "Views/ZRStatusAlertController.h"
#include "Views/ZRStatusBarAlertView.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <QPainter>
#include <memory>

namespace screens::platformpages {

namespace {

// Shared by the sample text, the buttons and the selected tab icons, so that the pages agree on
// one blue.
const ui::Color accent = ui::Color::rgb255(68, 138, 255);

/// Delayed work of alerts (hold times, dismissals) that never runs: the sheet shows them up.
ferrolin::MainQueueScheduler never() {
    // Drops the delay and the work alike: the callback is destroyed without being called, so an
    // alert that hands its dismissal to this scheduler stays up.
    return [](double, std::function<void()>) {};
}

// The circle is 20 points wide in a 25 point square, which leaves 2.5 points clear on each side,
// so its smoothed edge is not cut off. The colour is captured by value, so the drawing does not
// depend on the caller's colour object.
ui::Image roundIcon(const ui::Color& color) {
    return ui::Image::drawn(QSizeF(25, 25), [color](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(color.toQColor());
        // A painter's default pen would draw a thin black outline around the circle.
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(2.5, 2.5, 20, 20));
    });
}

// The frame is in the parent's coordinates. The label is returned so that a caller can go on
// styling it, as sampleContent does after passing an empty text.
ui::Label* addLabel(ui::View* parent, const QRectF& frame, const QString& text,
                    const ui::Font& font = ui::Font::system(15)) {
    auto* label = new ui::Label(frame);
    label->setText(text);
    label->setFont(font);
    parent->addSubview(label);
    return label;
}

/// A white screen titled `title`; `build` fills its view once it is loaded.
class PlainScreen : public ui::ViewController {
public:
    // The callback is only stored here and runs from viewDidLoad, so whatever it captures must
    // still be valid then.
    PlainScreen(QString title, std::function<void(ui::View*)> build)
        : title_(std::move(title)), build_(std::move(build)) {}
    void viewDidLoad() override {
        setTitle(title_);
        view()->setBackgroundColor(ui::Color::whiteColor());
        // A screen made without a callback, such as those of the Search and Profile tabs, stays an
        // empty white view. Calling an empty std::function would throw.
        if (build_)
            build_(view());
    }

private:
    QString title_;
    std::function<void(ui::View*)> build_;
};

std::shared_ptr<ui::ViewController> plainScreen(const QString& title,
                                                std::function<void(ui::View*)> build = {}) {
    return std::make_shared<PlainScreen>(title, std::move(build));
}

// Content starts 20 points from the left and is 335 points wide, which leaves an equal margin on a
// view 375 points wide.
void sampleContent(ui::View* view) {
    auto* label = addLabel(view, QRectF(20, 20, 335, 60), {});
    // The first word carries no attributes and the appended tail its own font and colour, so one
    // label shows two styles in a single text.
    ui::AttributedString text("Hello ", {});
    ui::TextAttributes bold;
    bold.font = ui::Font::boldSystem(19);
    bold.foregroundColor = accent;
    text.append("world, with a long tail that will not fit on two lines at all, however narrow "
                "the letters of this face may be",
                bold);
    label->setAttributedText(text);
    // The text is made too long for two lines, so this limit is what puts the label's handling of
    // overflow on the page.
    label->setNumberOfLines(2);
    // The 25 point icon is fitted into a 60 point frame, a factor of 2.4, so its 20 point circle
    // comes out 48 points wide.
    auto* image =
        new ui::ImageView(roundIcon(ui::Color::rgb255(255, 149, 0)), QRectF(20, 100, 60, 60));
    image->setContentMode(ui::ContentMode::ScaleAspectFit);
    view->addSubview(image);
    auto* button = new ui::Button(QRectF(100, 108, 200, 44));
    button->setTitle("ROUNDED BUTTON");
    button->setBackgroundImage(ui::Image::filled(accent));
    button->setCornerRadius(8);
    view->addSubview(button);
}

// Supplies the rows of TableScreen. It holds no state: text and accessory follow from the row
// index alone, so a row looks the same however often it is asked for.
class NumberedRows : public ui::TableViewDataSource {
public:
    int numberOfRowsInSection(ui::TableView*, int) override { return 30; }
    ui::TableViewCell* cellForRowAt(ui::TableView* table, const ui::IndexPath& path) override {
        // The identifier is derived from the cell class, which has to be registered with the table
        // first; TableScreen does so before it sets this data source.
        ui::TableViewCell* cell =
            table->dequeueReusableCell(ui::reuseIdentifier<ui::TableViewCell>(), path);
        // A reused cell still carries what an earlier row put in it, so the text and the accessory
        // are both set on each call, the None case included. Row indexes start at 0 and the texts
        // at 1. The accessory repeats every three rows: index 0 is "Row 1" with none, index 1 is
        // "Row 2" with the disclosure indicator, index 2 is "Row 3" with the checkmark, and index
        // 3 has none again.
        cell->textLabel()->setText(QStringLiteral("Row %1").arg(path.row() + 1));
        cell->setAccessoryType(path.row() % 3 == 1
                                   ? ui::TableViewCell::AccessoryType::DisclosureIndicator
                               : path.row() % 3 == 2 ? ui::TableViewCell::AccessoryType::Checkmark
                                                     : ui::TableViewCell::AccessoryType::None);
        return cell;
    }
};

// Makes its table in viewDidLoad and refits it at each layout pass, so the view has to be loaded
// before it is laid out: table_ is null until then.
class TableScreen : public ui::ViewController {
public:
    void viewDidLoad() override {
        setTitle("Table");
        auto* table = new ui::TableView(view()->bounds());
        // Comes before the data source, whose cellForRowAt dequeues cells of this class.
        table->registerClass<ui::TableViewCell>();
        table->setDataSource(rows_);
        view()->addSubview(table);
        table_ = table;
    }
    // The bounds read in viewDidLoad may not be final, since the navigation stack can still resize
    // the view. Without this the table would keep that first size.
    void viewWillLayoutSubviews() override { table_->setFrame(view()->bounds()); }

private:
    // The screen keeps a reference of its own, so the rows last at least as long as the screen
    // that shows them.
    std::shared_ptr<NumberedRows> rows_ = std::make_shared<NumberedRows>();
    ui::TableView* table_ = nullptr;
};

/// A screen that keeps the alert presenter its alerts came from.
class AlertsScreen : public PlainScreen {
public:
    using PlainScreen::PlainScreen;
    // As a member it lives as long as the screen, which the window's root stack holds. A presenter
    // local to toastAndBanner would be destroyed when that function returns, before the page is
    // drawn.
    ferrolin::ZRStatusAlertController presenter{never()};
};

// Ignores what is picked: the page only shows the sheet, and nothing on it waits for an answer.
class Choice : public ferrolin::ZRPickerProtocol {
public:
    void pickerDidSelect(const QString&) override {}
};

} // namespace

void barsAndSampleScreen(ui::Window& window) {
    auto sample = plainScreen("Sample", sampleContent);
    sample->navigationItem().setLeftBarButtonItem(
        std::make_shared<ui::BarButtonItem>("Edit", ui::BarButtonItem::Style::Plain, [] {}));
    sample->navigationItem().setRightBarButtonItem(
        std::make_shared<ui::BarButtonItem>("Done", ui::BarButtonItem::Style::Done, [] {}));
    auto tabs = std::make_shared<ui::TabBarController>();
    std::vector<std::shared_ptr<ui::ViewController>> stacks;
    const QStringList titles = {"Home", "Search", "Profile"};
    for (int index = 0; index < titles.size(); ++index) {
        // Only the first stack gets the sample content. Its screen is titled "Sample" while its
        // tab item is called "Home"; the other two screens take the title of their tab.
        auto stack = std::make_shared<ui::NavigationController>(
            index == 0 ? sample : plainScreen(titles[index]));
        stack->tabBarItem().setTitle(titles[index]);
        // Both pictures are set, grey for the resting state and blue for the selected one, so that
        // the selected tab can be told from the others by its icon.
        stack->tabBarItem().setImage(roundIcon(ui::Color::white(0.6)));
        stack->tabBarItem().setSelectedImage(roundIcon(accent));
        // One tab alone carries a badge, which shows items with and without one in the same bar.
        if (index == 2)
            stack->tabBarItem().setBadgeValue(QStringLiteral("3"));
        stacks.push_back(stack);
    }
    tabs->setViewControllers(stacks);
    window.setRootViewController(tabs);
}

void table(ui::Window& window) {
    window.setRootViewController(
        std::make_shared<ui::NavigationController>(std::make_shared<TableScreen>()));
}

void toastAndBanner(ui::Window& window) {
    auto screen = std::make_shared<AlertsScreen>("Alerts", sampleContent);
    window.setRootViewController(std::make_shared<ui::NavigationController>(screen));
    window.layoutIfNeeded();
    // Both alerts come from the same presenter and so share its scheduler: neither is taken down
    // by a delayed call, and the two can be drawn together.
    screen->presenter.showFloatingAlert("Saved to your bookmarks");
    screen->presenter.showBottomAlert(ferrolin::ZRAPIError("The service could not be reached"),
                                      [] {});
}

void topAlerts(ui::Window& window) {
    window.setRootViewController(
        std::make_shared<ui::NavigationController>(plainScreen("Alerts", sampleContent)));
    window.layoutIfNeeded();
    // This view and the pill below are not added to a parent here; their show calls are what put
    // them on the screen.
    auto* strip = new ferrolin::ZRStatusBarAlertView(
        QStringLiteral("No internet connection"), ui::Font::system(13, ui::Font::Weight::Medium),
        ui::Color::rgb255(230, 60, 60), [] {}, 30);
    // Has to be set before show, so that any delayed work show asks for already goes to the
    // scheduler that drops it.
    strip->setScheduler(never());
    strip->show(0, 0);
    auto* pill = new ferrolin::InAppNotificationView(
        QStringLiteral("New post in Announcements"), [] {}, [] {});
    pill->setScheduler(never());
    pill->show();
}

void buttonsAndSpinners(ui::Window& window) {
    window.setRootViewController(
        std::make_shared<ui::NavigationController>(plainScreen("Buttons", [](ui::View* view) {
            // The buttons stand in two columns, each 160 points wide, at x 20 and 195: 20 + 160 +
            // 15 + 160 + 20 makes the full 375.
            auto* plain = new ui::Button(QRectF(20, 20, 160, 44));
            plain->setTitle("Plain");
            plain->setTitleColor(accent);
            view->addSubview(plain);
            auto* rounded = new ui::Button(QRectF(195, 20, 160, 44));
            rounded->setTitle("Rounded");
            rounded->setBackgroundImage(ui::Image::filled(accent));
            // Half of the button's height of 44, which turns both ends into half circles.
            rounded->setCornerRadius(22);
            view->addSubview(rounded);
            auto* app = new ferrolin::ZRButton(QRectF(20, 80, 160, 44));
            app->setTitle("App button");
            app->setBackgroundImage(ui::Image::filled(ui::Color::rgb255(52, 199, 89)));
            app->setCornerRadius(4);
            view->addSubview(app);
            auto* loading = new ferrolin::ZRButton(QRectF(195, 80, 160, 44));
            loading->setTitle("Loading");
            loading->setBackgroundImage(ui::Image::filled(accent));
            loading->setCornerRadius(4);
            loading->setLoading(true);
            view->addSubview(loading);

            // The clear-all pill is white: it sits on a grey strip here to show its outline.
            auto* strip = new ui::View(QRectF(0, 136, 375, 90));
            strip->setBackgroundColor(ui::Color::white(0.85));
            view->addSubview(strip);
            addLabel(strip, QRectF(20, 4, 200, 30), "Clear all, closed and open:");
            auto* closed = new ferrolin::XToTextButton(QRectF(235, 4, 120, 30));
            closed->configureWith(QStringLiteral("Clear all"));
            strip->addSubview(closed);
            auto* open = new ferrolin::XToTextButton(QRectF(235, 48, 120, 30));
            open->configureWith(QStringLiteral("Clear all"));
            strip->addSubview(open);
            // Runs the tap handler directly to open this pill, while the one above, configured in
            // the same way, stays closed for comparison.
            open->viewTapped();

            addLabel(view, QRectF(20, 240, 335, 20), "Spinners:");
            // Advances by 60 for each spinner: they start at 20, 80 and 140, which leaves x at 200
            // for the dark box and 280 for the ring.
            double x = 20;
            for (const auto style :
                 {ui::ActivityIndicatorView::Style::Medium, ui::ActivityIndicatorView::Style::Large,
                  ui::ActivityIndicatorView::Style::Gray}) {
                auto* spinner = new ui::ActivityIndicatorView(style);
                // Each style keeps its own size, so the spinners line up at their top edges and
                // not at their centres.
                spinner->setFrame(QRectF(QPointF(x, 270), spinner->intrinsicContentSize()));
                spinner->startAnimating();
                view->addSubview(spinner);
                x += 60;
            }
            // A white spinner would not show on the white screen, so it gets a dark box behind it.
            auto* dark = new ui::View(QRectF(x, 262, 60, 60));
            dark->setBackgroundColor(ui::Color::white(0.2));
            dark->setCornerRadius(8);
            view->addSubview(dark);
            auto* white =
                new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::WhiteLarge);
            const QSizeF whiteSize = white->intrinsicContentSize();
            // Centres the spinner in the 60 point box, in the box's own coordinates: a size of 36
            // by 36, for example, would put its corner at (12, 12).
            white->setFrame(QRectF(
                QPointF(30, 30) - QPointF(whiteSize.width(), whiteSize.height()) / 2, whiteSize));
            white->startAnimating();
            dark->addSubview(white);
            auto* ring = new ferrolin::ZRActivityIndicatorView(QRectF(x + 80, 262, 60, 60));
            ring->startAnimating();
            view->addSubview(ring);
        })));
}

void valueControlsAndInput(ui::Window& window) {
    window.setRootViewController(
        std::make_shared<ui::NavigationController>(plainScreen("Controls", [](ui::View* view) {
            addLabel(view, QRectF(20, 20, 200, 31), "Switches");
            // Only the position is given; the zero width and height leave the size to the switch.
            auto* off = new ui::Switch(QRectF(220, 20, 0, 0));
            view->addSubview(off);
            auto* on = new ui::Switch(QRectF(290, 20, 0, 0));
            on->setOn(true);
            view->addSubview(on);
            auto* segments = new ui::SegmentedControl({"Latest", "Popular", "Saved"});
            segments->setFrame(QRectF(20, 70, 335, 30));
            // Selects "Popular", the middle one, so that the selected segment is seen with a
            // neighbour on both sides.
            segments->setSelectedSegmentIndex(1);
            view->addSubview(segments);
            for (int index = 0; index < 3; ++index) {
                // The bars lie at y 120, 136 and 152 and are filled to 0.25, 0.5 and 0.75.
                auto* bar = new ui::ProgressView(QRectF(20, 120 + 16 * index, 335, 2));
                bar->setProgress(0.25f + 0.25f * float(index));
                view->addSubview(bar);
            }
            // The three fields are 36 points high and 46 apart, which leaves gaps of 10. This one
            // has no text, so that its placeholder shows.
            auto* empty = new ui::TextField(QRectF(20, 180, 335, 36));
            empty->setBorderStyle(ui::TextField::BorderStyle::RoundedRect);
            empty->setPlaceholder("Email address");
            view->addSubview(empty);
            auto* filled = new ui::TextField(QRectF(20, 226, 335, 36));
            filled->setBorderStyle(ui::TextField::BorderStyle::RoundedRect);
            filled->setText("member@example.com");
            view->addSubview(filled);
            // Filled like the field above it, since an empty secure field would have no characters
            // to hide.
            auto* secure = new ui::TextField(QRectF(20, 272, 335, 36));
            secure->setBorderStyle(ui::TextField::BorderStyle::RoundedRect);
            secure->setSecureTextEntry(true);
            secure->setText("secret");
            view->addSubview(secure);
            auto* text = new ui::TextView(QRectF(20, 320, 335, 120));
            // The border marks how far the text view reaches, beyond the few lines it holds.
            text->setBorderWidth(1);
            text->setBorderColor(ui::Color::white(0.8));
            text->setCornerRadius(5);
            text->setText("A text view with a few lines of text that wrap at its width, "
                          "as a comment being written would.");
            view->addSubview(text);
        })));
}

void picker(ui::Window& window) {
    auto screen = plainScreen("Picker", sampleContent);
    window.setRootViewController(std::make_shared<ui::NavigationController>(screen));
    window.layoutIfNeeded();
    auto sheet = std::make_shared<ferrolin::ZRPickerControllerViewController>(
        QStringList{"Engineering", "Marketing", "Operations", "Sales", "Support"},
        std::make_shared<Choice>());
    // Keeps the screen below in view behind the sheet.
    sheet->setModalPresentationStyle(ui::ModalPresentationStyle::OverFullScreen);
    screen->present(sheet, false);
    // The third of five choices, so there are others both above and below the selected one.
    sheet->setPreselectedChoice(QStringLiteral("Operations"));
}

void progressHUD(ui::Window& window) {
    window.setRootViewController(
        std::make_shared<ui::NavigationController>(plainScreen("Progress", sampleContent)));
    window.layoutIfNeeded();
    // The spinner is one shared instance and is not handed the window, so the screen it covers is
    // set up first.
    ferrolin::ZRSpinner::sharedInstance().show();
}

} // namespace screens::platformpages
