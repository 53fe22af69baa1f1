// The member's journeys through the app as it runs: the app delegate starts the real
// application controller, router, root screen, tab bar, screens and actions offscreen against
// the test service and its seeded organisation, and a journey drives the real widgets.
#pragma once

#include "Application/AppDelegate.h"
#include "Application/RootViewController.h"
#include "Application/TabBarController.h"
#include "Controllers/TabBarController/Tab.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "platform/ui/ViewController.h"
#include "tools/test-service/TestService.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QPointF>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ferrolin {
class SubmissionLandingViewController;
}

namespace ui {
class Button;
class NavigationController;
class ScrollView;
class View;
class Window;
} // namespace ui
namespace webview {
class WebView;
}

namespace journeys {

/// The test program's service, started before the first test.
testservice::TestService& service();

/// The first controller of `controller`'s tree (itself, its children, what it presents) that
/// is a `T` with its view loaded and shown.
template <typename T> T* shownController(ui::ViewController* controller) {
    if (!controller)
        return nullptr;
    if (auto* found = dynamic_cast<T*>(controller);
        found && found->isViewLoaded() && found->view()->isVisible())
        return found;
    for (const auto& child : controller->childViewControllers())
        if (T* found = shownController<T>(child.get()))
            return found;
    return shownController<T>(controller->presentedViewController());
}

class JourneyTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The seeded member of program `id`, as a sign-in left the session.
    static void signInToSeededProgram(qint64 id);
    /// Starts the app as its program does: the delegate builds the window around the root
    /// screen, launches and shows it.
    void startApp();
    /// Signed in to the seeded program 101, starts the app and waits for its tab bar.
    void startSignedIn();
    /// Takes the app objects down as the program's end does (the stored state stays).
    void stopApp();

    ui::Window* window() const;
    ferrolin::RootViewController* root() const;
    /// The tab bar the root presents, or none.
    ferrolin::TabBarController* tabBar() const;
    /// The navigation stack of the selected tab.
    ui::NavigationController* selectedStack() const;
    /// The navigation stack of home or explore, always the first two tabs.
    ui::NavigationController* stack(ferrolin::Tab tab) const;
    /// The member belongs to several communities, found by the e-mail lookup they signed in
    /// with.
    static void rememberSeveralCommunities();
    /// Once the submit tab is there, goes to it: its landing, once in front (none after 10 s).
    ferrolin::SubmissionLandingViewController* openSubmitTab();
    /// The home screen's menu button.
    ui::Button* menuButton() const;
    /// Clicks the home screen's menu button.
    void tapMenuButton();
    /// Scrolls `scroll` until `view`, somewhere in its content, is in sight and taps its centre.
    void tapScrolledInto(ui::ScrollView& scroll, ui::View& view);
    /// The app's one router.
    static const std::shared_ptr<ferrolin::ApplicationRouterProtocol>& router();
    /// The top-most visible screen once it is a `Screen` (nothing after 10 s).
    template <typename Screen> Screen* waitForTopScreen() {
        Screen* screen = nullptr;
        const bool shown = waitFor([&] {
            screen = dynamic_cast<Screen*>(router()->topMostVisibleViewController());
            return screen != nullptr;
        });
        return shown ? screen : nullptr;
    }
    /// The properties of the newest queued analytics event `name` beyond `before` of them, once
    /// it is there.
    static std::optional<QJsonObject> nextEvent(const QString& name, qsizetype before);
    /// The items of the seeded feed page `file` that `keep` accepts, each as `edit` leaves its
    /// attributes, as the body of a feed page.
    static std::string seededFeed(const std::string& file,
                                  const std::function<bool(const QJsonObject&)>& keep,
                                  const std::function<void(QJsonObject&)>& edit);
    /// The videos of the seeded page `file` as videos the app plays itself (no embed code), each
    /// as `edit` leaves its video, as the body of a feed page.
    static std::string seededNativeVideos(const std::string& file,
                                          const std::function<void(QJsonObject&)>& edit = {});
    /// While this test runs, the first page of each feed whose query holds `query` is `body`
    /// and its older pages are empty; the other feeds, and every feed once the test has ended,
    /// come from the seeded data.
    void answerFeed(const std::string& query, std::string body);
    /// The test service's seeded answer to a request, for a test's own route to fall back on
    /// (once the test has ended, say).
    static testservice::Handler seededAnswers();
    /// Chooses the alert's action titled `title` once the alert shows.
    void answerAlert(const QString& title);
    /// Turns the mouse wheel by `notches` (positive: away from the member, bringing earlier
    /// content into view) with the pointer at `point` of the window, as the windowing system
    /// delivers it: to the view under the pointer, going on to the views around it that
    /// leave it.
    void turnWheel(const QPointF& point, int notches);
    /// Clicks with the pointer at `point` of the window, as the windowing system delivers it:
    /// a press and a release on the widget under the pointer (a text input's own editor, say).
    void clickAt(const QPointF& point);
    /// Clicks at the middle of `view` once the view is the one under the pointer there.
    void clickOn(const ui::View& view);
    /// Presses and releases `key` where the hardware keyboard's input goes: the focused
    /// widget, else the window.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    /// What `script` gives in the page of `view`, once it has run.
    static QVariant pageValue(webview::WebView& view, const QString& script);
    /// Presses `key` (Tab by default) until `reached` holds, at most `presses` times; whether
    /// it holds.
    bool pressUntil(const std::function<bool()>& reached, Qt::Key key = Qt::Key_Tab,
                    int presses = 60);
    /// The view the keyboard's focus is drawn on, if any.
    ui::View* focusedView() const;
    /// Whether the ring around the focused stop lies whole in sight: drawn, inside the window,
    /// cut by none of the views around it (each clips what it holds to its bounds), and inside
    /// what the member sees of each list around the stop (clear of its bars and of a toast), and
    /// clear of the window's sides. A wheel's ring around its middle row is seen the same way.
    ::testing::AssertionResult focusRingWhollyInSight() const;
    /// Whether a ring that `drawer` draws around `area` (in its coordinates) shows whole.
    ::testing::AssertionResult ringInSight(const ui::View& drawer, const QRectF& area) const;
    /// Whether the store holds no channel (a sign-out emptied it).
    static bool storeIsEmpty();
    /// Runs the event loop until `condition` holds (at most 10 s).
    static bool waitFor(const std::function<bool()>& condition);

    std::unique_ptr<ferrolin::AppDelegate> delegate;

private:
    std::vector<std::shared_ptr<const std::pair<std::string, std::string>>> feeds_;
};

} // namespace journeys
