/*
 * Puts a base URL in place of each mark in a text, and does the same for a file read straight from
 * the test data folder.
 */
#include "tools/test-service/ServiceUrl.h"

#include "BuildPaths.h"

#include <QFile>

#include <string_view>

namespace testservice {

std::string ServiceUrl::fill(std::string text, const std::string& baseUrl) {
    const std::string_view mark(placeholder);
    size_t at = text.find(mark);
    if (at == std::string::npos)
        return text;
    // Written out in one pass: replacing in place moves the rest of a long answer once per mark.
    std::string filled;
    filled.reserve(text.size());
    // Start of the text not yet copied. For "a{{service}}b" the mark is at 1 and 11 long: "a" and
    // the URL are appended, `copied` becomes 12, and the tail "b" follows after the loop.
    size_t copied = 0;
    for (; at != std::string::npos; at = text.find(mark, copied)) {
        filled.append(text, copied, at - copied).append(baseUrl);
        copied = at + mark.size();
    }
    filled.append(text, copied, std::string::npos);
    return filled;
}

std::string ServiceUrl::seededFile(const std::string& relativePath, const std::string& baseUrl) {
    QFile file(QString::fromUtf8(buildpaths::testServiceDataDir) + u'/' +
               QString::fromStdString(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fill(file.readAll().toStdString(), baseUrl);
}

} // namespace testservice
