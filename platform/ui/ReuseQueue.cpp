/*
 * Serves views by identifier, trying the most recently kept one first and calling the registered
 * factory only when no live one is left. Removing a factory leaves its kept views available, and
 * takeQueued leaves the creation counts as they are.
 */
#include "platform/ui/ReuseQueue.h"

namespace ui {

void ReuseQueue::registerFactory(const QString& identifier, Factory factory) {
    if (factory)
        factories_.insert(identifier, std::move(factory));
    else
        factories_.remove(identifier);
}

bool ReuseQueue::isRegistered(const QString& identifier) const {
    return factories_.contains(identifier);
}

View* ReuseQueue::dequeue(const QString& identifier) {
    lastWasReused_ = false;
    auto queued = queued_.find(identifier);
    if (queued != queued_.end()) {
        auto& views = queued.value();
        // A destroyed view reads as null through its QPointer and is dropped here: with a live A
        // below a dead B, B is popped first, then A is returned.
        while (!views.empty()) {
            QPointer<View> view = views.back();
            views.pop_back();
            if (view) {
                lastWasReused_ = true;
                return view;
            }
        }
    }
    const auto factory = factories_.constFind(identifier);
    if (factory == factories_.constEnd())
        return nullptr;
    View* made = factory.value()();
    // A null from the factory changes no count.
    if (made) {
        ++created_[identifier];
        ++totalCreated_;
    }
    return made;
}

void ReuseQueue::enqueue(const QString& identifier, View* view) {
    if (view)
        queued_[identifier].push_back(view);
}

int ReuseQueue::queuedCount() const {
    int count = 0;
    for (const auto& views : queued_)
        for (const auto& view : views)
            count += view ? 1 : 0;
    return count;
}

std::vector<View*> ReuseQueue::takeQueued() {
    std::vector<View*> views;
    for (const auto& list : queued_)
        for (const auto& view : list)
            if (view)
                views.push_back(view);
    queued_.clear();
    return views;
}

} // namespace ui
