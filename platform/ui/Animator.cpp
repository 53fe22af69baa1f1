/*
 * Collects the property changes that views report while an animation block runs and plays them
 * back over time. Animator::run opens a transaction and calls the block; the setters reach
 * recordChange, which adds tracks to the open transaction. If there are tracks and some duration
 * or delay, the transaction joins the running list, and tick shows eased values until progress
 * reaches 1. finish then takes it off the list and queues its completion for a later turn of the
 * loop or for the loop's end. The open transaction, suspension depth, running list and pending
 * completions are plain globals, so the calls belong on one thread.
 */
#include "platform/ui/Animator.h"

#include "platform/ui/FrameClock.h"
#include "platform/ui/View.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QTimer>
#include <QTransform>
#include <cmath>
#include <map>
#include <utility>

namespace ui {

namespace {

// One property of one view on its way between two values. The variants hold a QRectF, a double, a
// QColor or a QTransform according to `property`. The view pointer turns null when the view is
// destroyed, so a track may outlive its view.
struct Track {
    QPointer<View> view;
    Animator::Property property;
    QVariant from;
    QVariant to;
};

bool completesImmediately = false;
// A depth and not a flag, so that leaving an inner performWithoutAnimation does not switch
// animation back on inside an outer one.
int suspendedDepth = 0;

QEasingCurve easingCurve(AnimationCurve curve) {
    switch (curve) {
    case AnimationCurve::Linear:
        return QEasingCurve::Linear;
    case AnimationCurve::EaseIn:
        return QEasingCurve::InQuad;
    case AnimationCurve::EaseOut:
        return QEasingCurve::OutQuad;
    case AnimationCurve::EaseInOut:
        return QEasingCurve::InOutQuad;
    }
    return QEasingCurve::Linear;
}

double eased(const AnimationOptions& options, double progress) {
    // The end value is exact here: the spring formulas below only come close to 1, which would
    // leave the view slightly off its target.
    if (progress >= 1.0)
        return 1.0;
    if (options.spring) {
        // A damped spring from 0 to 1 that settles (to within 0.1%) by the end. QEasingCurve
        // has no spring that takes a damping ratio and a starting velocity.
        const double damping = std::clamp(options.springDamping, 0.05, 10.0);
        // For damping below 1, damping * omega is 6.9 whatever the ratio, so the swing's envelope
        // shrinks to e^-6.9, about 0.001, at t = 1. Damping 0.5 gives omega 13.8 and omegaD about
        // 11.95.
        const double omega = 6.9 / damping;
        const double v0 = options.springVelocity;
        const double t = progress;
        // Subtracting v0 in the sine term makes the slope at t = 0 equal to v0.
        if (damping < 1.0) {
            const double omegaD = omega * std::sqrt(1 - damping * damping);
            return 1 - std::exp(-damping * omega * t) *
                           (std::cos(omegaD * t) +
                            (damping * omega - v0) / omegaD * std::sin(omegaD * t));
        }
        // From damping 1 up, omegaD would be zero or the root of a negative number, so this form
        // has no oscillation.
        return 1 - std::exp(-omega * t) * (1 + (omega - v0) * t);
    }
    return easingCurve(options.curve).valueForProgress(progress);
}

// Progress may pass 1 while a spring overshoots: from 0 to 100 at 1.1 gives 110.
double mix(double from, double to, double progress) {
    return from + (to - from) * progress;
}

} // namespace

// One call of Animator::run. `interrupted` is set as soon as one of its tracks is taken away, and
// the completion then gets false even if the other tracks reach their end.
struct Animator::Transaction {
    double duration = 0;
    double delay = 0;
    AnimationOptions options;
    AnimationCompletion completion;
    std::vector<Track> tracks;
    qint64 startMs = 0;
    bool interrupted = false;
};

namespace {

// Set only while run calls a block; run's shared pointer owns the transaction, this one merely
// points to it.
Animator::Transaction* openTransaction = nullptr;

std::vector<std::shared_ptr<Animator::Transaction>>& running() {
    static std::vector<std::shared_ptr<Animator::Transaction>> transactions;
    return transactions;
}

/// A completion waiting for the main loop, keyed by the order it was queued in.
struct PendingCompletion {
    AnimationCompletion completion;
    bool finished;
};

// Ids rise with each queued completion, so walking the map gives them in queue order.
std::map<quint64, PendingCompletion>& pendingCompletions() {
    static std::map<quint64, PendingCompletion> pending;
    return pending;
}

void runPendingCompletion(quint64 id) {
    auto& pending = pendingCompletions();
    const auto found = pending.find(id);
    // Already run when the loop ended.
    if (found == pending.end())
        return;
    // The entry leaves the map before it is called, so a completion that queues more, or that ends
    // the loop, cannot have itself run a second time.
    const PendingCompletion entry = std::move(found->second);
    pending.erase(found);
    entry.completion(entry.finished);
}

void settleAtLoopEnd();

/// Has the end of the application's loop settle what is still running or pending.
void watchLoopEnd() {
    QCoreApplication* application = QCoreApplication::instance();
    // Remembers which application is connected, so that the settling is hooked up once for it. The
    // pointer clears itself when that application is destroyed, and a later one is connected anew.
    static QPointer<QCoreApplication> watched;
    if (!application || watched == application)
        return;
    watched = application;
    QObject::connect(application, &QCoreApplication::aboutToQuit, application, &settleAtLoopEnd);
}

void queueCompletion(const AnimationCompletion& completion, bool finished) {
    if (!completion)
        return;
    watchLoopEnd();
    QCoreApplication* application = QCoreApplication::instance();
    static quint64 lastId = 0;
    const quint64 id = ++lastId;
    pendingCompletions().emplace(id, PendingCompletion{completion, finished});
    // The call holds only the id: a call that never runs keeps nothing alive.
    QTimer::singleShot(0, application, [id] { runPendingCompletion(id); });
}

} // namespace

// Shows a track's value at `progress` on its view.
class TrackPainter {
public:
    static void show(const Track& track, double progress) {
        View* view = track.view;
        if (!view)
            return;
        switch (track.property) {
        case Animator::Property::Frame: {
            const QRectF from = track.from.toRectF();
            const QRectF to = track.to.toRectF();
            view->showFrame(QRectF(mix(from.x(), to.x(), progress), mix(from.y(), to.y(), progress),
                                   mix(from.width(), to.width(), progress),
                                   mix(from.height(), to.height(), progress)));
            break;
        }
        case Animator::Property::Alpha:
            view->showAlpha(mix(track.from.toDouble(), track.to.toDouble(), progress));
            break;
        case Animator::Property::BackgroundColor:
            view->showBackgroundColor(
                Color::fromQColor(track.from.value<QColor>())
                    .interpolated(Color::fromQColor(track.to.value<QColor>()), progress));
            break;
        case Animator::Property::Transform: {
            const QTransform a = track.from.value<QTransform>();
            const QTransform b = track.to.value<QTransform>();
            // The six affine elements are mixed one by one, not as an angle and a scale: from
            // identity to a scale of 2, halfway shows a scale of 1.5.
            view->showTransform(
                QTransform(mix(a.m11(), b.m11(), progress), mix(a.m12(), b.m12(), progress),
                           mix(a.m21(), b.m21(), progress), mix(a.m22(), b.m22(), progress),
                           mix(a.dx(), b.dx(), progress), mix(a.dy(), b.dy(), progress)));
            break;
        }
        }
    }
    /// Shows the view's own (final) value of the track's property.
    static void showModel(const Track& track) {
        View* view = track.view;
        if (!view)
            return;
        switch (track.property) {
        case Animator::Property::Frame:
            view->showFrame(view->frame());
            break;
        case Animator::Property::Alpha:
            view->showAlpha(view->alpha());
            break;
        case Animator::Property::BackgroundColor:
            view->showBackgroundColor(view->backgroundColor());
            break;
        case Animator::Property::Transform:
            view->showTransform(view->transform());
            break;
        }
    }
};

namespace {

QTimer& ticker();

// Callers pass an element of a copy of the running list. A reference into the list itself would no
// longer name this transaction after the erase, and the completion is read after it.
void finish(const std::shared_ptr<Animator::Transaction>& transaction, bool finished) {
    auto& list = running();
    list.erase(std::remove(list.begin(), list.end(), transaction), list.end());
    queueCompletion(transaction->completion, finished && !transaction->interrupted);
    // An idle timer would keep waking the loop; run starts it again with the next transaction.
    if (list.empty())
        ticker().stop();
}

// A completion often holds what must end with it (a transition keeps its own context alive
// until its completion has run): when the loop ends, the animations still running end
// unfinished and every completion waiting runs, as it would have on the next turn of the
// loop. What they queue in turn runs too, a bounded number of rounds; the rest is dropped.
void settleAtLoopEnd() {
    for (int round = 0; round < 16; ++round) {
        // finish erases from the running list, so the loop walks a copy.
        for (const auto& transaction : std::vector(running())) {
            transaction->interrupted = true;
            finish(transaction, false);
        }
        if (pendingCompletions().empty())
            return;
        // Taking the whole map first lets completions queue new ones into an empty map, which the
        // next round picks up. The zero timers set for the taken entries find their ids gone and
        // do nothing.
        const std::map<quint64, PendingCompletion> due = std::exchange(pendingCompletions(), {});
        for (const auto& [id, entry] : due)
            entry.completion(entry.finished);
    }
    running().clear();
    pendingCompletions().clear();
}

// Runs from the timer and as a frame listener. Values depend on the clock alone, so extra or late
// calls do not change the animation's speed.
void tick() {
    const qint64 now = FrameClock::nowMs();
    for (const auto& transaction : std::vector(running())) {
        // Started at 1000 ms with a delay of 0.5 s, a tick at 1750 ms gives 0.25 s elapsed; with a
        // duration of 1 s, progress is 0.25. A negative result means that the delay still runs.
        const double elapsed = (now - transaction->startMs) / 1000.0 - transaction->delay;
        if (elapsed < 0)
            continue;
        // A transaction with a delay but no duration jumps to its end once the delay is over,
        // without dividing by zero.
        const double progress =
            transaction->duration > 0 ? std::min(1.0, elapsed / transaction->duration) : 1.0;
        const double value = eased(transaction->options, progress);
        for (const Track& track : transaction->tracks)
            TrackPainter::show(track, value);
        if (progress >= 1.0)
            finish(transaction, true);
    }
}

// Built on first use, so the frame listener is registered once however often the timer stops and
// starts. The 16 ms interval gives about 60 steps a second.
QTimer& ticker() {
    static QTimer* timer = [] {
        auto* created = new QTimer(QCoreApplication::instance());
        created->setInterval(16);
        QObject::connect(created, &QTimer::timeout, created, &tick);
        FrameClock::addFrameListener(&tick);
        return created;
    }();
    return *timer;
}

// Takes matching tracks out of the running transactions. With `showModel`, the view is put on its
// final value at once; without it, the view is left as last painted, for a caller that is about to
// show something else.
void cancelTracks(const std::function<bool(const Track&)>& matches, bool showModel) {
    for (const auto& transaction : std::vector(running())) {
        auto& tracks = transaction->tracks;
        bool removed = false;
        for (auto it = tracks.begin(); it != tracks.end();) {
            if (matches(*it)) {
                if (showModel)
                    TrackPainter::showModel(*it);
                it = tracks.erase(it);
                removed = true;
            } else {
                ++it;
            }
        }
        if (removed) {
            // If a block changed frame and alpha and the alpha is then set again, the frame still
            // moves to its end, but the completion gets false.
            transaction->interrupted = true;
            if (tracks.empty())
                finish(transaction, false);
        }
    }
}

} // namespace

bool Animator::recordChange(View* view, Property property, const QVariant& from,
                            const QVariant& to) {
    // Cancelling comes first, so an older animation cannot go on painting over the new value. The
    // open transaction is not in the running list yet, so its own tracks are not touched.
    cancelTracks(
        [&](const Track& track) { return track.view == view && track.property == property; },
        false);
    // With false the view shows the value itself. Under immediate completion the transaction thus
    // stays without tracks, and run queues its completion with true.
    if (!openTransaction || suspendedDepth > 0 || completesImmediately)
        return false;
    openTransaction->tracks.push_back(Track{view, property, from, to});
    return true;
}

// Tracks whose view has been destroyed are swept out as well, which ends transactions that have
// nothing else left to move.
void Animator::cancelAll(View* view) {
    cancelTracks([view](const Track& track) { return track.view == view || !track.view; }, true);
}

// A track still waiting for its delay counts as animating too.
bool Animator::isAnimating(const View* view, Property property) {
    for (const auto& transaction : running())
        for (const Track& track : transaction->tracks)
            if (track.view == view && track.property == property)
                return true;
    return false;
}

void Animator::run(double duration, double delay, const AnimationOptions& options,
                   const AnimationBlock& animations, const AnimationCompletion& completion) {
    auto transaction = std::make_shared<Transaction>();
    transaction->duration = std::max(0.0, duration);
    transaction->delay = std::max(0.0, delay);
    transaction->options = options;
    transaction->completion = completion;
    // Blocks may nest: the inner block's changes go to its own transaction with its own timing,
    // and the outer one is open again afterwards.
    Transaction* outer = openTransaction;
    openTransaction = transaction.get();
    if (animations)
        animations();
    openTransaction = outer;
    // With nothing to move there is nothing to wait for: an empty block with a duration of 2 s
    // completes on a coming turn of the loop, not after 2 s.
    if (transaction->tracks.empty() || (transaction->duration <= 0 && transaction->delay <= 0)) {
        for (const Track& track : transaction->tracks)
            TrackPainter::show(track, 1.0);
        queueCompletion(completion, true);
        return;
    }
    // The clock starts after the block has run, so a slow block does not eat into the animation's
    // time.
    transaction->startMs = FrameClock::nowMs();
    watchLoopEnd();
    running().push_back(transaction);
    if (!ticker().isActive())
        ticker().start();
}

// Changes made inside are not recorded, but recordChange still cancels running tracks of the same
// properties.
void Animator::suspend(const AnimationBlock& changes) {
    ++suspendedDepth;
    if (changes)
        changes();
    --suspendedDepth;
}

void animate(double duration, double delay, const AnimationOptions& options,
             const AnimationBlock& animations, const AnimationCompletion& completion) {
    Animator::run(duration, delay, options, animations, completion);
}

void animate(double duration, const AnimationBlock& animations,
             const AnimationCompletion& completion) {
    animate(duration, 0, AnimationOptions{}, animations, completion);
}

void animateWithSpring(double duration, double delay, double damping, double velocity,
                       const AnimationBlock& animations, const AnimationCompletion& completion) {
    AnimationOptions options;
    options.spring = true;
    options.springDamping = damping;
    options.springVelocity = velocity;
    animate(duration, delay, options, animations, completion);
}

void performWithoutAnimation(const AnimationBlock& changes) {
    Animator::suspend(changes);
}

// Takes effect for changes recorded from now on; animations already running keep their timing.
void setAnimationsCompleteImmediately(bool immediately) {
    completesImmediately = immediately;
}
bool animationsCompleteImmediately() {
    return completesImmediately;
}

} // namespace ui
