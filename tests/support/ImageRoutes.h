// Serves the image fixtures (tests/fixtures/images) from the test service under "/images/",
// with the content type of the file's extension; a name without a fixture gets a 404 page.
#pragma once

#include "BuildPaths.h"
#include "tests/support/TestServiceValues.h"
#include "tools/test-service/TestService.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

namespace testsupport {

inline QByteArray imageFixture(const QString& name) {
    QFile file(QString::fromUtf8(buildpaths::fixturesDir) + QStringLiteral("/images/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Installs the "/images/<name>" route; names are looked up in lower case.
inline void serveImageFixtures(testservice::TestService& service) {
    service.route("GET", "/images/.+", [](const testservice::RecordedRequest& request) {
        const QString name = QString::fromStdString(request.path).section(u'/', -1).toLower();
        const QByteArray bytes = imageFixture(name);
        if (bytes.isEmpty())
            return answer(404, "<html><body><h1>Not Found</h1></body></html>", "text/html");
        const QString suffix = QFileInfo(name).suffix();
        return answer(200, bytes.toStdString(), "image/" + suffix.toStdString());
    });
}

} // namespace testsupport
