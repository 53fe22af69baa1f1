#include "tools/test-service/ServiceUrl.h"

#include "BuildPaths.h"

#include <QFile>

#include <string_view>

namespace testservice {

std::string ServiceUrl::fill(std::string text, const std::string& baseUrl) {
    const std::string_view mark(placeholder);
    for (size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + baseUrl.size()))
        text.replace(at, mark.size(), baseUrl);
    return text;
}

std::string ServiceUrl::seededFile(const std::string& relativePath, const std::string& baseUrl) {
    QFile file(QString::fromUtf8(buildpaths::testServiceDataDir) + u'/' +
               QString::fromStdString(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fill(file.readAll().toStdString(), baseUrl);
}

} // namespace testservice
