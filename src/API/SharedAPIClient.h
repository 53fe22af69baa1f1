// How the three shared API clients are made: default session configuration, the analytics
// wrapper as tracker, and a sign-out for a failed session as logout action. They are never
// destroyed, and their transfers belong to the main thread whoever asks first.
#pragma once

#include "Lib/LogoutReason.h"
#include "Lib/ZRAnalytics.h"
#include "Lib/ZRLogoutAction.h"

#include <QCoreApplication>
#include <memory>

namespace ferrolin {

template <typename Client>
std::shared_ptr<Client> makeSharedAPIClient(std::optional<QUrl> baseURL) {
    auto client =
        std::make_shared<Client>(std::move(baseURL), std::nullopt, ZRAnalytics::shared(),
                                 [] { ZRLogoutAction::logout(LogoutReason::apiFailure); });
    if (QCoreApplication::instance())
        client->moveToThread(QCoreApplication::instance()->thread());
    return client;
}

} // namespace ferrolin
