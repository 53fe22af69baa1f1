#include "platform/ui/ReuseQueue.h"

namespace ui {

void ReuseQueue::registerFactory(const QString& identifier, Factory factory) {
    if (factory)
        m_factories.insert(identifier, std::move(factory));
    else
        m_factories.remove(identifier);
}

bool ReuseQueue::isRegistered(const QString& identifier) const {
    return m_factories.contains(identifier);
}

View* ReuseQueue::dequeue(const QString& identifier) {
    m_lastWasReused = false;
    auto queued = m_queued.find(identifier);
    if (queued != m_queued.end()) {
        auto& views = queued.value();
        while (!views.empty()) {
            QPointer<View> view = views.back();
            views.pop_back();
            if (view) {
                m_lastWasReused = true;
                return view;
            }
        }
    }
    const auto factory = m_factories.constFind(identifier);
    if (factory == m_factories.constEnd())
        return nullptr;
    View* made = factory.value()();
    if (made) {
        ++m_created[identifier];
        ++m_totalCreated;
    }
    return made;
}

void ReuseQueue::enqueue(const QString& identifier, View* view) {
    if (view)
        m_queued[identifier].push_back(view);
}

int ReuseQueue::queuedCount() const {
    int count = 0;
    for (const auto& views : m_queued)
        for (const auto& view : views)
            count += view ? 1 : 0;
    return count;
}

std::vector<View*> ReuseQueue::takeQueued() {
    std::vector<View*> views;
    for (const auto& list : m_queued)
        for (const auto& view : list)
            if (view)
                views.push_back(view);
    m_queued.clear();
    return views;
}

} // namespace ui
