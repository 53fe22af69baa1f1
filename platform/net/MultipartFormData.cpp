#include "platform/net/MultipartFormData.h"

#include <QHttpMultiPart>
#include <QRandomGenerator>

namespace net {

namespace {

QByteArray quotedHeaderParameter(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    utf8.replace('%', "%25").replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + utf8 + '"';
}

} // namespace

MultipartFormData::MultipartFormData() {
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

QHttpMultiPart* MultipartFormData::makeMultiPart(QObject* parent) const {
    auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType, parent);
    multiPart->setBoundary(boundary_);
    for (const Part& part : parts_) {
        QHttpPart httpPart;
        QByteArray disposition = "form-data; name=" + quotedHeaderParameter(part.name);
        if (!part.fileName.isEmpty() || !part.mimeType.isEmpty()) {
            disposition += "; filename=" + quotedHeaderParameter(part.fileName);
            QByteArray mimeType = part.mimeType.toUtf8();
            mimeType.replace('\r', ' ').replace('\n', ' ');
            httpPart.setRawHeader("Content-Type", mimeType);
        }
        httpPart.setRawHeader("Content-Disposition", disposition);
        httpPart.setBody(part.data);
        multiPart->append(httpPart);
    }
    return multiPart;
}

} // namespace net
