// Helpers of the model tests: the JSON fixtures of tests/fixtures/models, and a keyed-archive
// round trip through a registry of today's model classes only.
#pragma once

#include "Models/ArchivableModels.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/KeyedUnarchiver.h"

#include "BuildPaths.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace modelfixtures {

/// The object of the fixture file `name` (e.g. "profiles.json").
inline QJsonObject fixture(const char* name) {
    QFile file(QString::fromUtf8(buildpaths::fixturesDir) + u"/models/"_qs +
               QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QJsonDocument::fromJson(file.readAll()).object();
}

/// `json` parsed; an invalid text gives an empty object.
inline QJsonObject parse(const char* json) {
    return QJsonDocument::fromJson(json).object();
}

/// What `object` reads back as after archiving, or null when the archive does not decode.
template <typename T> std::shared_ptr<const T> roundTrip(const storage::ArchiveValue& object) {
    storage::ArchiveClassRegistry registry;
    ferrolin::registerArchivableModelClasses(registry);
    const std::optional<storage::ArchiveValue> read = storage::KeyedUnarchiver::unarchive(
        storage::KeyedArchiver::archivedData(object), nullptr, registry);
    return read ? read->objectAs<T>() : nullptr;
}

/// An object archived under `className` with exactly the given values, as an older release
/// (or a damaged file) may have written it.
class RawObject : public storage::Coding {
public:
    RawObject(QString className, storage::ArchiveValue::Entries values)
        : className_(std::move(className)), values_(std::move(values)) {}
    QString archiveClassName() const override { return className_; }
    void encode(storage::KeyedArchiver& coder) const override {
        for (const auto& [key, value] : values_)
            coder.encode(key, value);
    }

private:
    QString className_;
    storage::ArchiveValue::Entries values_;
};

} // namespace modelfixtures
