// The in-app guides SDK of this desktop build: it remembers what it was given (in memory
// only), takes its own links, and shows and sends nothing.
#pragma once

#include "platform/sdk/GuidesSDK.h"

#include <QList>
#include <optional>

namespace sdk {

class LocalGuidesSDK : public GuidesSDK {
public:
    /// The lower-case word that the SDK's own links carry in their scheme.
    static constexpr const char* schemeWord = "guides";

    /// The process's SDK.
    static LocalGuidesSDK& shared();

    void initialize(const QString& appKey, const QString& companyName,
                    const QVariantMap& parameters) override;
    /// Takes a link whose scheme contains the scheme word, once initialised.
    bool handleURL(const QUrl& url) override;

    bool isInitialized() const { return appKey_.has_value(); }
    std::optional<QString> appKey() const { return appKey_; }
    QString companyName() const { return companyName_; }
    QVariantMap parameters() const { return parameters_; }
    /// The links it took, oldest first.
    QList<QUrl> handledURLs() const { return handledURLs_; }

private:
    std::optional<QString> appKey_;
    QString companyName_;
    QVariantMap parameters_;
    QList<QUrl> handledURLs_;
};

} // namespace sdk
