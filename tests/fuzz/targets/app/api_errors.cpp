// Error bodies of failed service calls: any JSON body makes an error that keeps its status,
// and no code an int cannot hold.
#include "Models/ZRAPIError.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    if (size < 2)
        return 0;
    // The first two bytes pick a status and a path, the rest is the body.
    static const int statuses[] = {400, 401, 403, 404, 422, 500};
    static const QString paths[] = {QStringLiteral("/api/v2/feed"),
                                    QStringLiteral("/api/v2/sessions"),
                                    QStringLiteral("/api/v2/profiles/me")};
    const int status = statuses[data[0] % std::size(statuses)];
    const QString& path = paths[data[1] % std::size(paths)];
    const QJsonDocument body = QJsonDocument::fromJson(fuzz::bytes(data + 2, size - 2));
    const ferrolin::ZRAPIError error(body.object(), status, path);
    fuzz::check(error.status() == status, "the status is kept");
    return 0;
}
