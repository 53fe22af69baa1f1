/*
 * Loads a table of routes with their answers into memory and picks the answer for a request from
 * it. `load` checks each entry, reads its file and works out how narrow the route is; `find` then
 * needs no file, only the stored routes. `memberOf` asks `find` as a client would, so it follows
 * the same choice of route. Bodies are kept as JSON text and are parsed again where their members
 * matter.
 */
#include "tools/test-service/SeededRoutes.h"
#include "tools/test-service/SeededJson.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <stdexcept>

namespace testservice {
namespace {

// The paging item of lists that load older pages.
const char* const olderThanItem = "older_than_id";

// `body` with every list it holds at its top emptied: the page after a list's last one.
std::string withoutItems(const std::string& body) {
    // Members that are not lists stay: {"feed":[1,2],"total":2} becomes {"feed":[],"total":2}. A
    // body that is no JSON object comes out as {}.
    QJsonObject document = QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
    for (auto member = document.begin(); member != document.end(); ++member) {
        if (member.value().isArray())
            member.value() = QJsonArray();
    }
    return QJsonDocument(document).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

bool SeededRoutes::load(const std::string& dataDir, std::string& error) {
    const QDir folder(QString::fromStdString(dataDir));
    const QString tablePath = folder.filePath(QStringLiteral("routes.json"));
    const std::optional<QJsonArray> entries =
        SeededJson::readArray(tablePath, QStringLiteral("routes"), error);
    if (!entries)
        return false;

    // Built aside and moved into `routes_` at the end, so that a fault halfway leaves the earlier
    // routes in use.
    std::vector<Route> routes;
    for (const QJsonValue& entry : *entries) {
        const QJsonObject route = entry.toObject();
        const QJsonValue method = route.value(QStringLiteral("method"));
        const QJsonValue path = route.value(QStringLiteral("path"));
        const QJsonValue file = route.value(QStringLiteral("file"));
        // Every fault ends the load, so the routes accepted so far plus one is the entry's place
        // in the table, counted from 1.
        const std::string where =
            tablePath.toStdString() + ", route " + std::to_string(routes.size() + 1);
        if (!method.isString() || !path.isString() || !file.isString()) {
            error = where + ": \"method\", \"path\" and \"file\" must be texts";
            return false;
        }
        // An optional lets the pattern be constructed inside the try block and still be used after
        // it.
        std::optional<PathPattern> pattern;
        try {
            pattern.emplace(path.toString().toStdString());
        } catch (const std::invalid_argument& invalid) {
            error = where + ": \"path\": " + invalid.what();
            return false;
        }
        const QJsonValue query = route.value(QStringLiteral("query"));
        // A missing query passes as undefined and reads as "", which splits into no items.
        if (!query.isUndefined() && !query.isString()) {
            error = where + ": \"query\" must be a text";
            return false;
        }
        std::multimap<std::string, std::string> queryItems;
        for (const QString& item : query.toString().split(u'&', Qt::SkipEmptyParts)) {
            // For "page=2" the name is "page" and the value "2". Without a "=" the index is -1,
            // for which left() returns the whole item: "draft" is a name with an empty value.
            const qsizetype equals = item.indexOf(u'=');
            queryItems.emplace(item.left(equals).toStdString(),
                               equals < 0 ? std::string() : item.mid(equals + 1).toStdString());
        }
        const QJsonValue requestBody = route.value(QStringLiteral("body"));
        if (!requestBody.isUndefined() && !requestBody.isObject()) {
            error = where + ": \"body\" must be an object";
            return false;
        }
        const QJsonValue status = route.value(QStringLiteral("status"));
        // toInt() gives 0 for a number with a fraction, so 200.5 fails the range check too.
        if (!status.isUndefined() &&
            (!status.isDouble() || status.toInt() < 200 || status.toInt() > 599)) {
            error = where + ": \"status\" must be a status from 200 to 599";
            return false;
        }
        const std::optional<QByteArray> body =
            SeededJson::read(folder.filePath(file.toString()), error);
        if (!body)
            return false;
        // Taken before `queryItems` is moved away below. The query "program_id=101&page=2" with a
        // body of two members gives 4; a route with neither gives 0.
        const int narrowness = int(queryItems.size() + requestBody.toObject().size());
        routes.push_back({method.toString().toStdString(), std::move(*pattern),
                          std::move(queryItems),
                          requestBody.isObject() ? QJsonDocument(requestBody.toObject())
                                                       .toJson(QJsonDocument::Compact)
                                                       .toStdString()
                                                 : std::string(),
                          narrowness, status.toInt(200), body->toStdString()});
    }
    routes_ = std::move(routes);
    items_.load(dataDir);
    return true;
}

std::optional<SeededRoutes::Answer>
SeededRoutes::find(const std::string& method, const std::string& path,
                   const std::multimap<std::string, std::string>& queryItems,
                   const std::string& requestBody) const {
    // A request body that is empty or no JSON object counts as an object without members, so it
    // fails every route that wants one.
    const QJsonObject sent =
        QJsonDocument::fromJson(QByteArray::fromStdString(requestBody)).object();
    const auto holds = [&sent](const std::string& members) {
        if (members.empty())
            return true;
        const QJsonObject wanted =
            QJsonDocument::fromJson(QByteArray::fromStdString(members)).object();
        for (auto member = wanted.begin(); member != wanted.end(); ++member) {
            // A member that was not sent reads as undefined, which differs even from null. Types
            // count too: "101" does not match 101. Members that the route does not name are
            // ignored.
            if (sent.value(member.key()) != member.value())
                return false;
        }
        return true;
    };
    // A name may come several times in a request; one item with the wanted value is enough, so
    // "page=1&page=2" carries "page=2".
    const auto carries = [&queryItems](const std::pair<const std::string, std::string>& item) {
        const auto [first, last] = queryItems.equal_range(item.first);
        return std::any_of(first, last,
                           [&item](const auto& given) { return given.second == item.second; });
    };
    const Route* narrowest = nullptr;
    for (const Route& route : routes_) {
        // The comparison is strict, so a later route of equal narrowness does not replace the
        // first. It also stands first, which spares the pattern and body checks for routes that
        // could not win.
        if ((!narrowest || route.narrowness > narrowest->narrowness) && route.method == method &&
            route.path.matches(path) &&
            std::all_of(route.query.begin(), route.query.end(), carries) &&
            holds(route.requestBody))
            narrowest = &route;
    }
    if (!narrowest)
        return std::nullopt;
    // The chosen route ignores "older_than_id", so its body would be the same page again and a
    // client paging on would never finish. Routes with another status keep their body, since an
    // error is no list.
    if (narrowest->status == 200 && queryItems.count(olderThanItem) &&
        !narrowest->query.count(olderThanItem))
        return Answer{200, withoutItems(narrowest->body)};
    return Answer{narrowest->status, narrowest->body};
}

std::optional<QString> SeededRoutes::memberOf(const QString& program) const {
    // A membership route without a query also matches here, so it answers for a program that no
    // narrower route names.
    const std::optional<Answer> memberships =
        find("GET", "/api/v2/program_memberships", {{"program_id", program.toStdString()}});
    if (!memberships)
        return std::nullopt;
    // Each missing step gives an undefined value or an empty container, at(0) of an empty list
    // included, so an answer without a membership ends as an empty id and not as a failure.
    const QJsonValue member = QJsonDocument::fromJson(QByteArray::fromStdString(memberships->body))
                                  .object()
                                  .value(QStringLiteral("program_memberships"))
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value(QStringLiteral("advocate_id"));
    const QString id = member.isDouble() ? QString::number(member.toInteger()) : member.toString();
    return id.isEmpty() ? std::nullopt : std::optional(id);
}

} // namespace testservice
