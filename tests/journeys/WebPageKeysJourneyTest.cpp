// A web page that has the keys is no trap for the keyboard: Escape and Alt+Left leave the page as
// its back button does with the focus inside it; Tab goes into the page as into one stop of
// the screen, through the page's own links, and past the last of them back to the screen's
// stops, as Shift+Tab does before the first; no ring shows while the page has the keys.
#include "tests/journeys/MemberJourneyTest.h"

#include "Controllers/WebContentViewController.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/KeyboardNavigation.h"
#include "platform/webview/WebView.h"
#include "tests/support/Settle.h"

#include <QTest>
#include <QUrl>
#include <QVariantList>

using namespace ferrolin;
using namespace journeys;

namespace {

class WebPageKeysJourneyTest : public MemberJourneyTest {
protected:
    /// The story's page, opened by its link, once it has loaded.
    WebContentViewController* openStory() {
        delegate->openHandedOverURL(QUrl(u"zr://post/1187"_qs));
        auto* screen = waitForTopScreen<WebContentViewController>();
        if (!screen || !waitFor([&] {
                return screen->webView() && !screen->webView()->isLoading() &&
                       pageValue(*screen->webView(), u"document.readyState == 'complete' && "
                                                     "document.querySelector('article') != null"_qs)
                           .toBool();
            }))
            return nullptr;
        testsupport::settle();
        window()->layoutIfNeeded();
        return screen;
    }
    static bool hasKeys(const webview::WebView& page) {
        return ui::KeyboardNavigation::holdsKeyboardFocus(page);
    }
    /// Where the page's focus is: the place of its focused element among its elements.
    static int focusedElement(webview::WebView& page) {
        return pageValue(page, u"Array.prototype.indexOf.call(document.querySelectorAll('*'), "
                               "document.activeElement)"_qs)
            .toInt();
    }
    /// Presses `key` in the page, each time once the page has taken the last press, until the
    /// page gives the keys back; how many presses that took (none: it never did).
    int pressUntilThePageGivesTheKeysBack(webview::WebView& page, Qt::Key key,
                                          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (int presses = 0; presses < 60; ++presses) {
            if (!hasKeys(page))
                return presses;
            const int was = focusedElement(page);
            pressKey(key, modifiers);
            if (!waitFor([&] { return !hasKeys(page) || focusedElement(page) != was; }))
                return 0;
        }
        return 0;
    }
    /// `view`'s rectangle in the window.
    QRectF inWindow(ui::View& view) const { return view.convertRectTo(view.bounds(), nullptr); }
};

} // namespace

TEST_F(WebPageKeysJourneyTest, EscapeAndAltLeftLeaveThePageWithTheFocusInsideIt) {
    start();
    const std::pair<const char*, Qt::KeyboardModifiers> ways[] = {
        {"Escape", Qt::NoModifier},
        {"Alt+Left", Qt::AltModifier},
    };
    for (const auto& [name, modifiers] : ways) {
        SCOPED_TRACE(name);
        WebContentViewController* screen = openStory();
        ASSERT_TRUE(screen);
        webview::WebView& page = *screen->webView();
        // The member clicks into the story's first paragraph: the page has the keys.
        const QVariantList paragraph =
            pageValue(page, u"(r => [r.x + 4, r.y + r.height / 2])("
                            "document.querySelector('p').getBoundingClientRect())"_qs)
                .toList();
        ASSERT_EQ(paragraph.size(), 2);
        QWidget* engineView = nullptr;
        for (QWidget* child : page.findChildren<QWidget*>())
            if (child->inherits("QWebEngineView"))
                engineView = child->focusProxy();
        ASSERT_TRUE(engineView);
        QTest::mouseClick(engineView, Qt::LeftButton, {},
                          QPoint(paragraph[0].toInt(), paragraph[1].toInt()));
        ASSERT_TRUE(waitFor([&] { return hasKeys(page); }));
        pressKey(modifiers == Qt::AltModifier ? Qt::Key_Left : Qt::Key_Escape, modifiers);
        EXPECT_TRUE(waitFor([&] {
            return !dynamic_cast<WebContentViewController*>(
                router()->topMostVisibleViewController());
        }));
        EXPECT_EQ(shownController<FeedViewController>(tabBar()), feed);
        testsupport::settle();
    }
}

TEST_F(WebPageKeysJourneyTest, TabGoesThroughThePageAndBackToTheScreensStops) {
    start();
    WebContentViewController* screen = openStory();
    ASSERT_TRUE(screen);
    webview::WebView& page = *screen->webView();
    const QRectF pageArea = inWindow(page);
    ui::KeyboardFocus& focus = window()->keyboardFocus();

    // From the screen's stops into the page, which then has the keys and shows no ring.
    for (int step = 0; step < 20 && !hasKeys(page); ++step)
        pressKey(Qt::Key_Tab);
    ASSERT_TRUE(hasKeys(page));
    EXPECT_EQ(focus.focusedView(), nullptr);
    // Through the page's links, and past the last one to the screen's stop after the page.
    EXPECT_GT(pressUntilThePageGivesTheKeysBack(page, Qt::Key_Tab), 1);
    ui::View* after = focus.focusedView();
    ASSERT_TRUE(after);
    EXPECT_GE(inWindow(*after).top(), pageArea.bottom());

    // Shift+Tab back into the page, through it, and before its first link to the stop before.
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(waitFor([&] { return hasKeys(page); }));
    EXPECT_EQ(focus.focusedView(), nullptr);
    EXPECT_GT(pressUntilThePageGivesTheKeysBack(page, Qt::Key_Backtab, Qt::ShiftModifier), 1);
    ui::View* before = focus.focusedView();
    ASSERT_TRUE(before);
    EXPECT_LE(inWindow(*before).bottom(), pageArea.top());
}
