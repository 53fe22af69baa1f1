/*
 * Finds the program that a request names and gives it as text, whether the client sent a number or
 * a text. A write looks in its body's fields first and falls back to the query lookup that a read
 * uses.
 */
#include "tools/test-service/RequestProgram.h"
#include "tools/test-service/TestService.h"

namespace testservice {

namespace {

constexpr const char* programNames[] = {"program_id", "program"};

} // namespace

QString RequestProgram::idText(const QJsonValue& value) {
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toInteger());
    return QString();
}

QString RequestProgram::ofRead(const RecordedRequest& request) {
    for (const char* name : programNames) {
        const auto item = request.queryItems.find(name);
        if (item != request.queryItems.end())
            return QString::fromStdString(item->second);
    }
    return QString();
}

QString RequestProgram::ofWrite(const RecordedRequest& request, const QJsonObject& fields) {
    for (const char* name : programNames) {
        // Presence decides, not the value: "program_id": null in the body gives "", and neither
        // "program" nor the query is tried.
        if (fields.contains(QLatin1String(name)))
            return idText(fields.value(QLatin1String(name)));
    }
    return ofRead(request);
}

} // namespace testservice
