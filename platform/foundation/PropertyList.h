// XML property lists, the format of the bundle's "Info" and "Config" files.
//
// Reading maps each element to a QVariant: dict -> QVariantMap, array -> QVariantList,
// string -> QString, integer -> qint64, real -> double, true/false -> bool,
// data (base64) -> QByteArray, date -> QDateTime in UTC. Anything malformed (bad XML, an
// unknown element, a key without a value, a number or base64 text that does not parse, nesting
// deeper than a sane limit) gives no value and an error message; nothing is partially returned.
// Writing is the reverse and fails on a value of a type that a property list cannot hold.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

namespace foundation {

class PropertyList {
public:
    /// Parses an XML property list document (the <plist> wrapper is optional).
    [[nodiscard]] static std::optional<QVariant> read(const QByteArray& xml,
                                                      QString* error = nullptr);
    /// Reads and parses the file at `path`.
    [[nodiscard]] static std::optional<QVariant> readFile(const QString& path,
                                                          QString* error = nullptr);

    /// The XML document of `value`; nothing when `value` holds a type a property list cannot hold.
    [[nodiscard]] static std::optional<QByteArray> write(const QVariant& value,
                                                         QString* error = nullptr);
    /// Writes `value` to `path` atomically (a temporary file renamed into place).
    [[nodiscard]] static bool writeFile(const QVariant& value, const QString& path,
                                        QString* error = nullptr);
};

} // namespace foundation
