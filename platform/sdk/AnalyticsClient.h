// The product-analytics client as the app sees it: every call returns at once and reports
// nothing back; delivery is the client's own business.
#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace sdk {

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    /// Records the event `event` with `properties`. Callable from any thread.
    virtual void track(const QString& event, const QJsonObject& properties) = 0;
    /// Says who the member is (none for an anonymous member), with their traits; `options`
    /// switch the services the client forwards to (for example {"Amplitude": true}).
    virtual void identify(const std::optional<QString>& userId, const QJsonObject& traits,
                          const QJsonObject& options) = 0;
    /// Ties the anonymous history to `newId`.
    virtual void alias(const QString& newId) = 0;
    /// Sends what is queued now rather than at the next batch.
    virtual void flush() = 0;
};

} // namespace sdk
