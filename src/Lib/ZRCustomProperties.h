// The build's own colours, read once from the resource "custom.json" of the main bundle and
// given by key; black for a key without a colour.
//
// The resource's "colors" object maps key names to {"r", "g", "b", "a"} texts on a scale of 0
// to 255 (a missing component counts as 0). A file that cannot be read or parsed, or whose top
// level is no object, is reported on one console line and leaves no colours; entries under
// unknown keys or of another shape are skipped. The resource itself must ship with the build:
// without it the shared instance stops the program.
#pragma once

#include "Lib/ZRCustomColorKey.h"
#include "platform/ui/Color.h"

#include <QString>
#include <QVariantMap>

#include <map>

namespace ferrolin {

class ZRCustomProperties {
public:
    /// The one instance, read from the main bundle on first use.
    static ZRCustomProperties& shared();

    /// The colours of the file at `customJsonPath`; the app uses shared().
    explicit ZRCustomProperties(const QString& customJsonPath);

    /// The colour for `key`, or opaque black.
    ui::Color color(ZRCustomColorKey key) const;

    const std::map<ZRCustomColorKey, ui::Color>& customColors() const { return customColors_; }

private:
    void load();
    /// The parsed top-level object of the file; throws ZRAPIError or std::runtime_error.
    QVariantMap load(const QString& file) const;
    void configure(const QVariantMap& dictionary);

    QString customJsonPath_;
    std::map<ZRCustomColorKey, ui::Color> customColors_;
};

} // namespace ferrolin
