/*
 * Collects fields and files in memory and writes them as one multipart body, in the order they
 * were appended. The constructor draws the boundary once, and contentType and encoded both use it,
 * so a request's header and body agree.
 */
#include "platform/net/MultipartFormData.h"

#include <QRandomGenerator>

namespace net {

namespace {

QByteArray quotedHeaderParameter(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    // "%" must be replaced first, because the later steps add "%" signs of their own: a quote
    // becomes %22, which would turn into %2522 if "%" came last.
    utf8.replace('%', "%25").replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + utf8 + '"';
}

} // namespace

MultipartFormData::MultipartFormData() {
    // Part data is not searched for the boundary; its 128 random bits make a match there
    // improbable.
    const quint64 high = QRandomGenerator::global()->generate64();
    const quint64 low = QRandomGenerator::global()->generate64();
    boundary_ = "Boundary+" + QByteArray::number(high, 16).toUpper() +
                QByteArray::number(low, 16).toUpper();
}

void MultipartFormData::appendPart(const QByteArray& data, const QString& name) {
    parts_.push_back({name, QString(), QString(), data});
}

void MultipartFormData::appendPart(const QByteArray& data, const QString& name,
                                   const QString& fileName, const QString& mimeType) {
    parts_.push_back({name, fileName, mimeType, data});
}

QByteArray MultipartFormData::contentType() const {
    return "multipart/form-data; boundary=" + boundary_;
}

QByteArray MultipartFormData::encoded() const {
    QByteArray body;
    for (const Part& part : parts_) {
        // Either a file name or a type makes a part a file, so a file without a name still gets an
        // empty filename parameter.
        const bool isFile = !part.fileName.isEmpty() || !part.mimeType.isEmpty();
        body += "--" + boundary_ + "\r\n";
        if (isFile) {
            QByteArray mimeType = part.mimeType.toUtf8();
            mimeType.replace('\r', ' ').replace('\n', ' ');
            body += "Content-Type: " + mimeType + "\r\n";
        }
        body += "Content-Disposition: form-data; name=" + quotedHeaderParameter(part.name);
        if (isFile)
            body += "; filename=" + quotedHeaderParameter(part.fileName);
        body += "\r\n\r\n" + part.data + "\r\n";
    }
    return body + "--" + boundary_ + "--\r\n";
}

} // namespace net
