// How the three shared API clients are made: default session configuration, the analytics
// wrapper as tracker, and the session-refused action as logout action. They are never
// destroyed, and their transfers belong to the main thread whoever asks first.
//
// The session-refused action is the app's sign-out, which sits above the clients: the app
// delegate installs it as it is made. A program that installs none (the share extension)
// keeps its session when the service refuses it.
#pragma once

#include "Lib/ZRAnalytics.h"

#include <QCoreApplication>
#include <functional>
#include <memory>

namespace ferrolin {

/// Runs `action` whenever a shared client's request finds the session refused; none: nothing.
/// Main thread only.
void setSessionRefusedAction(std::function<void()> action);
void runSessionRefusedAction();

template <typename Client>
std::shared_ptr<Client> makeSharedAPIClient(std::optional<QUrl> baseURL) {
    auto client = std::make_shared<Client>(std::move(baseURL), std::nullopt, ZRAnalytics::shared(),
                                           [] { runSessionRefusedAction(); });
    if (QCoreApplication::instance())
        client->moveToThread(QCoreApplication::instance()->thread());
    return client;
}

} // namespace ferrolin
