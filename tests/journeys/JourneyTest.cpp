/*
 * Runs the whole app against one in-process test service and gives the journeys their hands and
 * eyes: starting and stopping, finding screens, sending input and answering requests. Each test
 * begins signed out with an empty store; a journey seeds a session, starts the app, and from then
 * on reaches everything through the delegate's window, from the root to the presented tab bar to a
 * tab's navigation stack. Lookups along that path give null while a link is missing, which makes
 * them usable as wait conditions. Input goes to real widgets at window positions, so layout has to
 * be up to date before a position is taken.
 */
#include "tests/journeys/JourneyTest.h"

#include "API/APIClientUnversioned.h"
#include "API/APIClientV1.h"
#include "API/APIClientV2.h"
#include "Application/ApplicationController.h"
#include "Lib/SessionCache.h"
#include "Models/BootstrapModel.h"
#include "Models/ChannelObject.h"
#include "Modules/Submission/Landing/SubmissionLandingViewController.h"
#include "Views/ZRSpinner.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/objectdb/Database.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AreaInSight.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/webimage/ImageManager.h"
#include "platform/webview/WebView.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/EndTasksUnderWay.h"
#include "tests/support/SeededSession.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/SeededRoutes.h"
#include "tools/test-service/ServiceUrl.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <mutex>

namespace journeys {

namespace {

// Registered while statics are initialised, before the tests run; GoogleTest owns the environment
// from then on and deletes it itself.
const auto* registered =
    ::testing::AddGlobalTestEnvironment(new testsupport::AppTestEnvironment(service()));

} // namespace

// Built on the first call, because the registration above already needs it during static
// initialisation, when the order between source files is not fixed. The instance is not deleted,
// so nothing that runs at exit can meet a destroyed service.
testservice::TestService& service() {
    static testservice::TestService* instance = new testservice::TestService();
    return *instance;
}

void JourneyTest::SetUp() {
    (void)registered;
    testsupport::startSignedOutAndEmpty(service());
}

void JourneyTest::TearDown() {
    // What the requests still under way would show is taken away with the app.
    EXPECT_TRUE(testsupport::endTasksUnderWay({ferrolin::APIClientV1::shared().get(),
                                               ferrolin::APIClientV2::shared().get(),
                                               ferrolin::APIClientUnversioned::shared().get()}));
    // A picture decoded while the program ends would be decoded while Qt is taken down.
    EXPECT_TRUE(waitFor([] { return webimage::ImageManager::shared()->runningOperations() == 0; }));
    // The app goes down only after its requests and picture decoding have ended, and before the
    // routes are cleared, so it does not see the answers change under it.
    stopApp();
    // A journey's own answers end with it: the next one meets the service as seeded, with what
    // its member writes read back.
    service().clearRoutes();
}

void JourneyTest::signInToSeededProgram(qint64 id) {
    testsupport::signInToSeededProgram(service(), id);
}

// To start again within a test, call stopApp first: the assignment builds the new delegate before
// it destroys the old one, so two apps would otherwise exist for a moment.
void JourneyTest::startApp() {
    delegate = std::make_unique<ferrolin::AppDelegate>();
    delegate->run();
}

// The session is seeded before the app runs, as the app decides at its start whether to show the
// tabs. A failed assertion returns from this helper only, and the test that called it goes on.
void JourneyTest::startSignedIn() {
    signInToSeededProgram(101);
    startApp();
    ASSERT_TRUE(waitFor([&] { return tabBar() != nullptr; }));
}

void JourneyTest::stopApp() {
    ferrolin::ZRSpinner::sharedInstance().dismiss();
    ferrolin::ZRStatusAlertController::shared().hideBottomAlert();
    // A toast still up ends first: the one toast is the app's for good, and the next test's
    // toast would be dropped while it shows.
    EXPECT_TRUE(
        waitFor([] { return !ferrolin::ZRStatusAlertController::shared().floatingAnimating(); }));
    // What is already queued runs while the delegate and its screens still exist; the second wait
    // below takes what their destruction leaves behind. With no delegate the reset does nothing,
    // so TearDown may follow a journey that stopped the app itself.
    EXPECT_TRUE(testsupport::waitForQueuedCalls());
    delegate.reset();
    // A completion still queued may hold the last reference to a screen: it runs now, while
    // the application is there to take the screen down.
    EXPECT_TRUE(testsupport::waitForQueuedCalls());
}

ui::Window* JourneyTest::window() const {
    return delegate ? delegate->window() : nullptr;
}

ferrolin::RootViewController* JourneyTest::root() const {
    ui::Window* shown = window();
    return shown ? dynamic_cast<ferrolin::RootViewController*>(shown->rootViewController())
                 : nullptr;
}

// The tab bar is presented over the root controller, not held as its child, so this stays null
// until that presentation has happened.
ferrolin::TabBarController* JourneyTest::tabBar() const {
    ferrolin::RootViewController* start = root();
    return start ? dynamic_cast<ferrolin::TabBarController*>(start->presentedViewController())
                 : nullptr;
}

ui::NavigationController* JourneyTest::selectedStack() const {
    ferrolin::TabBarController* bar = tabBar();
    return bar ? dynamic_cast<ui::NavigationController*>(bar->selectedViewController()) : nullptr;
}

ui::NavigationController* JourneyTest::stack(ferrolin::Tab tab) const {
    ferrolin::TabBarController* bar = tabBar();
    if (!bar)
        return nullptr;
    // The member's tabs decide the positions: the assistant and submit tabs come and go.
    const auto position =
        size_t(ferrolin::Tabs::memberTabs(ferrolin::SessionCache::sharedInstance()).indexOf(tab));
    // A tab the member lacks has index -1, which becomes the largest size_t in the cast above, so
    // this one check covers both a missing tab and a bar that has not built its controllers yet.
    if (position >= bar->viewControllers().size())
        return nullptr;
    return dynamic_cast<ui::NavigationController*>(bar->viewControllers()[position].get());
}

void JourneyTest::rememberSeveralCommunities() {
    ferrolin::SessionCache& session = ferrolin::SessionCache::sharedInstance();
    session.setBootstrapModel(ferrolin::BootstrapModel(true));
    session.setProgramsListAPIParams(ferrolin::ProgramsListAPIParams(
        ferrolin::ZRButtonModel::fromJSON(QJsonObject{{u"button_text"_qs, u"Find"_qs},
                                                      {u"endpoint"_qs, u"programs/lookup"_qs},
                                                      {u"method"_qs, u"POST"_qs}}),
        u"email"_qs, u"demo@northwind.example"_qs));
}

// Needs the tab bar to be up already. The submit tab can be enabled before the bar has a
// controller for it, so the wait also compares the counts: with five tabs enabled and four
// controllers it goes on waiting. Null means the tab did not come, the router refused, or the
// screen did not open.
ferrolin::SubmissionLandingViewController* JourneyTest::openSubmitTab() {
    const bool shown = waitFor([&] {
        const std::optional<QList<ferrolin::Tab>>& tabs = tabBar()->enabledTabs();
        return tabs && tabs->contains(ferrolin::Tab::submit) &&
               tabBar()->viewControllers().size() == size_t(tabs->size());
    });
    if (!shown || !router()->navigate(ferrolin::ApplicationRouterDestination::submit))
        return nullptr;
    return waitForTopScreen<ferrolin::SubmissionLandingViewController>();
}

// Found by its accessibility label among all buttons below the home bar. The home stack must
// exist, as it is used unchecked; null means only that no button carries the label.
ui::Button* JourneyTest::menuButton() const {
    ui::Button* menu = nullptr;
    for (ui::Button* button :
         stack(ferrolin::Tab::home)->navigationBar()->findChildren<ui::Button*>()) {
        if (button->accessibilityLabel() == u"Access Side Menu"_qs)
            menu = button;
    }
    return menu;
}

void JourneyTest::tapMenuButton() {
    ui::Button* menu = menuButton();
    ASSERT_TRUE(menu);
    testsupport::tap(*window(), *menu);
}

void JourneyTest::tapScrolledInto(ui::ScrollView& scroll, ui::View& view) {
    window()->layoutIfNeeded();
    // A scroll view's own coordinates are those of its content.
    const QPointF top = view.convertTo(QPointF(), &scroll);
    // The outer maximum keeps the clamp's upper bound from going below its lower one when the
    // content is shorter than the view. With content 2000 high in a view of 800 the limit is 1200:
    // a target at 900 scrolls to 800 and sits 100 below the top, one at 1500 stops at 1200, and
    // one at 50 stays at 0.
    const double lowest = std::max(0.0, scroll.contentSize().height() - scroll.bounds().height());
    scroll.setContentOffset(QPointF(0, std::clamp(top.y() - 100, 0.0, lowest)));
    // The scroll has moved the view, so its place in the window is taken only after another
    // layout.
    window()->layoutIfNeeded();
    testsupport::tapAt(*window(), view.convertTo(view.bounds().center(), nullptr));
}

const std::shared_ptr<ferrolin::ApplicationRouterProtocol>& JourneyTest::router() {
    return ferrolin::ApplicationController::shared().router();
}

std::optional<QJsonObject> JourneyTest::nextEvent(const QString& name, qsizetype before) {
    return testsupport::nextQueuedAnalyticsEvent(name, before);
}

// Builds a feed page from a seeded file, keeping the items `keep` accepts, in their order, with
// their attributes changed by `edit`. Both functions are called unchecked and must not be empty. A
// page that does not parse gives an empty feed, not an error.
std::string JourneyTest::seededFeed(const std::string& file,
                                    const std::function<bool(const QJsonObject&)>& keep,
                                    const std::function<void(QJsonObject&)>& edit) {
    const std::string page = testservice::ServiceUrl::seededFile(file, service().baseUrl());
    QJsonArray items;
    for (const QJsonValue& entry :
         QJsonDocument::fromJson(QByteArray::fromStdString(page))[u"feed"_qs].toArray()) {
        QJsonObject item = entry.toObject();
        if (!keep(item))
            continue;
        // Qt's JSON objects are values: the edit works on a copy, which has to be put back into
        // the item to count.
        QJsonObject attributes = item[u"attributes"_qs].toObject();
        edit(attributes);
        item[u"attributes"_qs] = attributes;
        items.append(item);
    }
    return QJsonDocument(QJsonObject{{u"feed"_qs, items}})
        .toJson(QJsonDocument::Compact)
        .toStdString();
}

std::string JourneyTest::seededNativeVideos(const std::string& file,
                                            const std::function<void(QJsonObject&)>& edit) {
    return seededFeed(
        file,
        [](const QJsonObject& item) { return item[u"type"_qs].toString() == u"content_video"_qs; },
        [&edit](QJsonObject& attributes) {
            QJsonObject video = attributes[u"video"_qs].toObject();
            // With the embed markup gone, the video is left with its other fields. An empty `edit`
            // is allowed here, unlike in seededFeed.
            video.remove(u"embed_html"_qs);
            if (edit)
                edit(video);
            attributes[u"video"_qs] = video;
        });
}

// Each call loads its own set of seeded routes, so state kept by one handler is not shared with
// another. The handler may be copied, so routes and lock sit behind shared pointers and the copies
// use the same ones. A failed load is recorded as a test failure, but a handler still comes back.
testservice::Handler JourneyTest::seededAnswers() {
    auto seeded = std::make_shared<testservice::SeededRoutes>();
    std::string error;
    EXPECT_TRUE(seeded->load(buildpaths::testServiceDataDir, error)) << error;
    auto lock = std::make_shared<std::mutex>();
    return [seeded, lock](const testservice::RecordedRequest& request) {
        // One request at a time goes through the routes, since a look-up also takes the body and
        // may change what later requests read.
        std::lock_guard held(*lock);
        const auto answer =
            seeded->find(request.method, request.path, request.queryItems, request.body);
        return answer ? testsupport::answer(answer->status, testservice::ServiceUrl::fill(
                                                                answer->body, service().baseUrl()))
                      : testsupport::answer(404, "{}");
    };
}

// Answers feed requests whose query contains `query` with `body`, and others as seeded. The
// fixture's list owns the pair while the route holds it weakly, so a route that outlives the list
// falls back to the seeded answer.
void JourneyTest::answerFeed(const std::string& query, std::string body) {
    feeds_.emplace_back(
        std::make_shared<const std::pair<std::string, std::string>>(query, std::move(body)));
    service().route(
        "GET", "/api/v2/feed",
        [feed = std::weak_ptr<const std::pair<std::string, std::string>>(feeds_.back()),
         seeded = seededAnswers()](const testservice::RecordedRequest& request) {
            const auto answered = feed.lock();
            if (answered && request.query.find(answered->first) != std::string::npos) {
                // A request for older items gets an empty page; the same body again would repeat
                // its items at the feed's end.
                const bool older = request.query.find("older_than_id") != std::string::npos;
                return testsupport::answer(200, older ? R"({"feed":[]})" : answered->second);
            }
            return seeded(request);
        });
}

// One notch is 120 in Qt's angle units, so -3 notches send -360, which scrolls towards later
// content, and positive ones scroll towards the top.
void JourneyTest::turnWheel(const QPointF& point, int notches) {
    QWidget* target = window()->childAt(point.toPoint());
    if (!target)
        target = window();
    const QPointF local = target->mapFrom(window(), point);
    QWheelEvent event(local, window()->mapToGlobal(point), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Marks the event as coming from the window system. It then goes through notify directly,
    // because sendEvent would clear the mark.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(target, &event);
}

void JourneyTest::clickAt(const QPointF& point) {
    QWidget* target = window()->childAt(point.toPoint());
    if (!target)
        target = window();
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier,
                      target->mapFrom(window(), point).toPoint());
}

void JourneyTest::clickOn(const ui::View& view) {
    // A member clicks where the view is drawn once it is there: a screen still sliding in has
    // it elsewhere, under another view.
    QPointF point;
    // The hit may be a subview, such as a label inside a button, and still counts. If the wait
    // fails, the failure is recorded and the click still goes to the last point measured.
    EXPECT_TRUE(waitFor([&] {
        window()->layoutIfNeeded();
        point = view.convertTo(view.bounds().center(), nullptr);
        const ui::View* hit = window()->hitTest(point);
        return hit && (hit == &view || hit->isDescendantOf(&view));
    })) << "nothing of the view is under the pointer at its middle";
    clickAt(point);
}

void JourneyTest::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    // The focus widget may belong to another window or be missing; the key then goes to the app's
    // window.
    QTest::keyClick(focus && focus->window() == window() ? focus : window(), key, modifiers);
}

bool JourneyTest::pressUntil(const std::function<bool()>& reached, Qt::Key key, int presses) {
    // The condition is checked before each press, so nothing is pressed when it already holds, and
    // once more after the last press.
    for (int press = 0; press < presses && !reached(); ++press)
        pressKey(key);
    return reached();
}

ui::View* JourneyTest::focusedView() const {
    return window()->keyboardFocus().focusedView();
}

::testing::AssertionResult JourneyTest::focusRingWhollyInSight() const {
    // Rings are placed by layout, so it runs before any is measured. Only a visible ring that
    // marks the focused view counts.
    window()->layoutIfNeeded();
    const ui::View* stop = focusedView();
    const ui::FocusRing* ring = nullptr;
    for (const ui::FocusRing* drawn : window()->findChildren<ui::FocusRing*>())
        if (stop && drawn->isVisible() && drawn->marked() == stop)
            ring = drawn;
    // A wheel draws the focus's ring itself, around its middle row.
    if (auto* wheel = qobject_cast<ui::PickerView*>(focusedView());
        wheel && !ring && !wheel->keyRingArea().isEmpty())
        return ringInSight(*wheel, wheel->keyRingArea());
    if (!ring)
        return ::testing::AssertionFailure() << "no ring is drawn around a stop";
    return ringInSight(*ring, ring->bounds());
}

::testing::AssertionResult JourneyTest::ringInSight(const ui::View& drawer,
                                                    const QRectF& area) const {
    const auto place = [](const QRectF& rect) {
        return QString(u"%1,%2 to %3,%4"_qs)
            .arg(rect.left())
            .arg(rect.top())
            .arg(rect.right())
            .arg(rect.bottom())
            .toStdString();
    };
    // Checked in widening steps: the window, its side margins, each enclosing view, then each
    // enclosing list. In a window 400 wide a ring must lie between 1 and 399.
    const QRectF inWindow = drawer.convertRectTo(area, nullptr);
    if (!window()->bounds().contains(inWindow))
        return ::testing::AssertionFailure() << "the ring from " << inWindow.top() << " to "
                                             << inWindow.bottom() << " leaves the window";
    // A ring keeps clear of the window's sides, where the window's frame would hide its edge.
    if (inWindow.left() < 1 || inWindow.right() > window()->bounds().right() - 1)
        return ::testing::AssertionFailure()
               << "the ring at " << place(inWindow) << " touches a side of the window";
    // Views are placed to fractions of a point, and widgets to whole pixels.
    const QRectF drawnInside = inWindow.adjusted(0.5, 0.5, -0.5, -0.5);
    for (const ui::View* around = drawer.superview(); around; around = around->superview()) {
        const QRectF holds = around->convertRectTo(around->bounds(), nullptr);
        // The half point taken off each side absorbs rounding: a ring starting at 10 inside a view
        // starting at 10.4 passes, as 10.5 is what gets compared.
        if (!holds.contains(drawnInside))
            return ::testing::AssertionFailure()
                   << "the ring at " << place(inWindow) << " is cut by a "
                   << around->metaObject()->className() << " at " << place(holds);
    }
    // Lists are checked a second time against the area they really show, not their bounds, and
    // here without the half-point allowance.
    for (QWidget* around = drawer.parentWidget(); around; around = around->parentWidget())
        if (auto* list = qobject_cast<ui::ScrollView*>(around)) {
            const QRectF inList = drawer.convertRectTo(area, list);
            const QRectF sight = ui::areaInSight(*list);
            if (!sight.contains(inList))
                return ::testing::AssertionFailure()
                       << "the ring from " << inList.top() << " to " << inList.bottom()
                       << " of its list, which shows " << sight.top() << " to " << sight.bottom();
        }
    return ::testing::AssertionSuccess();
}

void JourneyTest::answerAlert(const QString& title) {
    auto* alert = waitForTopScreen<ui::AlertController>();
    ASSERT_TRUE(alert);
    std::shared_ptr<ui::AlertAction> chosen;
    for (const auto& action : alert->actions())
        if (action->title() == title)
            chosen = action;
    ASSERT_TRUE(chosen) << alert->title().toStdString();
    // The alert may still be moving into place; it has to rest before the position of its button
    // is taken for the tap.
    testsupport::settle();
    testsupport::tap(*window(), *alert->buttonFor(chosen.get()));
}

QVariant JourneyTest::pageValue(webview::WebView& view, const QString& script) {
    // Shared with the callback, since the page may answer after the wait has given up and this
    // function has returned. The optional tells no answer yet from an answer that is itself an
    // empty value.
    auto value = std::make_shared<std::optional<QVariant>>();
    view.evaluateJavaScript(script, [value](const QVariant& result) { *value = result; });
    EXPECT_TRUE(waitFor([&] { return value->has_value(); }));
    return value->value_or(QVariant());
}

// Only channels are counted, so other kinds of stored objects do not show here.
bool JourneyTest::storeIsEmpty() {
    return objectdb::Database::open()
        ->objects(QString::fromLatin1(ferrolin::ChannelObject::typeName))
        .isEmpty();
}

bool JourneyTest::waitFor(const std::function<bool()>& condition) {
    return testsupport::waitFor(condition);
}

} // namespace journeys
