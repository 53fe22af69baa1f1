// What a sender of usage events needs of the analytics wrapper. Held weakly by its users
// (the HTTP client), so it is always a class with a shared owner.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace ferrolin {

class Tracker {
public:
    virtual ~Tracker() = default;

    /// Sends `event` with `properties`, unchanged.
    virtual void track(const QString& event, const QJsonObject& properties) = 0;
    /// Sends `event` for a finished request of `method` to `path`, started at `startedAt`,
    /// that ended with `statusCode` (-1 when there was no response).
    virtual void trackRequest(const QString& event, const QString& method, const QString& path,
                              const QDateTime& startedAt, int statusCode) = 0;
};

} // namespace ferrolin
