// Which deployment of the service this build talks to.
//
// The bundle's Info.plist names the environment ("Environment"); the property list "Config"
// of the bundle holds one dictionary per environment. From the chosen one come the base URLs
// of the API clients, the analytics write key, and the prefix that keeps one deployment's
// persisted keys apart from another's. When the configuration cannot be read, `config` is
// empty and `environmentId` is "": there are no base URLs and every key starts with ":".
//
// An environment dictionary may name an environment variable under "baseUrlOverrideVariable";
// when that variable is set and not empty, its value replaces "baseUrl" (the local
// environment uses it to reach a test service on another port).
#pragma once

#include "platform/foundation/Bundle.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

namespace ferrolin {

class Environment {
public:
    /// The key of the analytics write key in an environment's dictionary.
    static constexpr const char* analyticsWriteKeyEntry = "analyticsWriteKey";
    /// The key of the monitoring agent's token in the Info.plist.
    static constexpr const char* monitoringTokenEntry = "MonitoringAgentToken";

    /// The environment of the main bundle, read on first use and fixed after.
    static const Environment& sharedInstance();

    /// The environment that `bundle` selects.
    explicit Environment(const foundation::Bundle& bundle);

    /// The selected environment's dictionary; empty when the configuration cannot be read.
    const QVariantMap& config() const { return config_; }
    /// The selected environment's name; empty when the configuration cannot be read.
    const QString& environmentId() const { return environmentId_; }

    /// "baseUrl" followed by "/api/v1"; nothing without a usable "baseUrl".
    std::optional<QUrl> baseUrl() const { return urlWithSuffix(u"/api/v1"_qs); }
    /// "baseUrl" followed by "/api/v2".
    std::optional<QUrl> baseV2Url() const { return urlWithSuffix(u"/api/v2"_qs); }
    /// The analytics write key, when the environment has one as text.
    std::optional<QString> analyticsWriteKey() const;
    /// The monitoring token of the bundle's Info.plist, read again on every call.
    std::optional<QString> performanceMonitoringToken() const;
    /// `environmentId`, a colon, then `name`.
    QString environmentDefaultsKey(const QString& name) const;

private:
    std::optional<QUrl> urlWithSuffix(const QString& suffix) const;

    QString resourcePath_;
    QVariantMap config_;
    QString environmentId_;
};

} // namespace ferrolin
