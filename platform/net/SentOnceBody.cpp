/*
 * Wraps a source device so its bytes go out in one forward pass: reads are handed to the source,
 * and rewinding is refused.
 */
#include "platform/net/SentOnceBody.h"

#include <QBuffer>

namespace net {

namespace {

QBuffer* bufferOf(QByteArray bytes) {
    auto* buffer = new QBuffer;
    buffer->setData(std::move(bytes));
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

} // namespace

SentOnceBody::SentOnceBody(QByteArray bytes, QObject* parent)
    : SentOnceBody(bufferOf(std::move(bytes)), parent) {}

SentOnceBody::SentOnceBody(QIODevice* source, QObject* parent)
    : QIODevice(parent), source_(source) {
    // The source is deleted with this body, including the parentless buffer made above.
    source_->setParent(this);
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 SentOnceBody::size() const {
    return source_->size();
}

bool SentOnceBody::seek(qint64 position) {
    // After 100 bytes are read, seek(100) succeeds without moving and seek(0) fails.
    return position == pos();
}

bool SentOnceBody::reset() {
    // Qt asks for the body again only to send the request again.
    return false;
}

qint64 SentOnceBody::readData(char* data, qint64 maximumSize) {
    return source_->read(data, maximumSize);
}

} // namespace net
