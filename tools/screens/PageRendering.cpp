#include "PageRendering.h"

#include "SeededOrganisation.h"
#include "ShownFeeds.h"

#include "Views/BackChevronBarButtonItem.h"
#include "platform/ui/Animation.h"
#include "platform/ui/FrameClock.h"
#include "platform/webimage/ImageManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStyleHints>
#include <QThread>
#include <memory>

namespace screens {

namespace {

/// How long a page's drawing must stay the same before it counts as at rest: longer than any
/// turn of the loop that delivers an answer of the in-process service, even on a loaded machine.
constexpr int restMilliseconds = 300;
constexpr int checkMilliseconds = 20;

/// Runs queued calls, timers, answers and deferred deletions for about `milliseconds`.
void turnLoop(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, checkMilliseconds);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (clock.elapsed() < milliseconds)
            QThread::msleep(2);
    } while (clock.elapsed() < milliseconds);
}

bool picturesOnTheirWay() {
    return webimage::ImageManager::shared()->runningOperations() > 0;
}

} // namespace

void prepareToRenderPages() {
    // Whatever a page asks of the service reaches the seeded organisation's test service, the
    // one the pages' data comes from, never a service outside the sheet.
    qputenv("FERROLIN_SERVICE_URL", SeededOrganisation::baseUrl().toUtf8());
    // Screens are shown as they end up, not halfway through their animations.
    ui::setAnimationsCompleteImmediately(true);
    // Spinners, shimmers and progress rings draw from the frame clock: held, they draw the
    // same frame on every run. A caret that blinks would draw in one run and not in the next.
    ui::FrameClock::setHeld(true);
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    // The bars' back buttons as the app shows them.
    ferrolin::BackChevronBarButtonItem::installOnEveryBar();
}

RenderedPage renderPage(const ScreenPage& page, double scale, int boundMilliseconds) {
    auto window = std::make_unique<ui::Window>();
    window->makeKeyAndVisible();
    page.build(*window);
    // A feed's rows come a turn or more after its page is built, from a thread of its own: a
    // page drawn as it rests before then would rest without them.
    waitForShownFeeds(*window, qPrintable(page.name));
    // At rest: no picture on its way, every feed in its rows, and the drawing the same over a
    // whole rest period. A page that waits for answers says so in its build; what it asks for
    // afterwards (pictures, layout passes, queued calls) shows here as a drawing that still
    // changes.
    RenderedPage rendered;
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer unchanged;
    unchanged.start();
    QImage last;
    while (clock.elapsed() < boundMilliseconds) {
        turnLoop(checkMilliseconds);
        window->layoutIfNeeded();
        QImage now = window->snapshot(scale);
        if (picturesOnTheirWay() || !shownFeedsAreLaidOut(*window) || now != last) {
            last = std::move(now);
            unchanged.restart();
            continue;
        }
        if (unchanged.elapsed() >= restMilliseconds) {
            rendered.cameToRest = true;
            break;
        }
    }
    rendered.image = last;
    window.reset();
    turnLoop(checkMilliseconds);
    return rendered;
}

QString pageSlug(const QString& name) {
    QString slug;
    for (const QChar character : name.toLower()) {
        if (character.isLetterOrNumber() && character.unicode() < 128)
            slug += character;
        else if (!slug.isEmpty() && !slug.endsWith(u'-'))
            slug += u'-';
    }
    while (slug.endsWith(u'-'))
        slug.chop(1);
    return slug;
}

} // namespace screens
