#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <atomic>

namespace foundation {

struct NotificationCenter::Observer {
    ObserverToken token = 0;
    QString name;
    const void* object = nullptr;
    Block block;
    std::atomic<bool> removed = false;
};

NotificationCenter& NotificationCenter::defaultCenter() {
    // Never released: an observer that goes as the process ends (with a static's destructor,
    // when exit() is called from within the run) still finds the center it is removed from.
    static NotificationCenter& center = *new NotificationCenter();
    return center;
}

NotificationCenter::ObserverToken NotificationCenter::addObserver(const QString& name,
                                                                  const void* object, Block block) {
    auto observer = std::make_shared<Observer>();
    observer->name = name;
    observer->object = object;
    observer->block = std::move(block);
    std::lock_guard lock(mutex_);
    observer->token = ++lastToken_;
    observers_.push_back(observer);
    return observer->token;
}

void NotificationCenter::removeObserver(ObserverToken token) {
    std::shared_ptr<Observer> removed;
    {
        std::lock_guard lock(mutex_);
        const auto found = std::find_if(observers_.begin(), observers_.end(),
                                        [token](const auto& each) { return each->token == token; });
        if (found == observers_.end())
            return;
        removed = *found;
        removed->removed = true;
        observers_.erase(found);
    }
    // A delivery in progress may still hold the observer; its block goes with the last holder.
}

void NotificationCenter::post(const QString& name, const void* object,
                              const QVariantMap& userInfo) {
    std::vector<std::shared_ptr<Observer>> matching;
    {
        std::lock_guard lock(mutex_);
        for (const auto& observer : observers_) {
            if ((observer->name.isEmpty() || observer->name == name) &&
                (!observer->object || observer->object == object))
                matching.push_back(observer);
        }
    }
    const Notification notification{name, object, userInfo};
    for (const auto& observer : matching) {
        if (!observer->removed)
            observer->block(notification);
    }
}

} // namespace foundation
