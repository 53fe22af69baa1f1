// The in-app guides SDK as the app sees it: set up at launch with its app key and the
// company's name, and offered the URLs the app is asked to open.
#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

namespace sdk {

class GuidesSDK {
public:
    virtual ~GuidesSDK() = default;
    virtual void initialize(const QString& appKey, const QString& companyName,
                            const QVariantMap& parameters) = 0;
    /// Takes `url` when it is one of the SDK's own links; returns whether it did.
    virtual bool handleURL(const QUrl& url) = 0;
};

} // namespace sdk
