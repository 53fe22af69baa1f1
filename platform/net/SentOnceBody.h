// The body of a request that must reach the service at most once (POST, PUT, DELETE ...).
//
// Qt sends a request again by itself when its connection closes before an answer came: right
// for reading, wrong for a request that changes something, which the service may have carried
// out already. Qt rewinds the body before such a send; this body never rewinds, so the request
// fails instead (QNetworkReply::ContentReSendError) and the caller decides whether to send it
// again.
#pragma once

#include <QByteArray>
#include <QIODevice>

namespace net {

class SentOnceBody final : public QIODevice {
public:
    /// A body of `bytes`, opened for reading.
    explicit SentOnceBody(QByteArray bytes, QObject* parent = nullptr);
    /// A body read from `source` (open for reading, random access), which it takes over.
    explicit SentOnceBody(QIODevice* source, QObject* parent = nullptr);

    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 position) override;
    bool reset() override;

protected:
    qint64 readData(char* data, qint64 maximumSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice* source_;
};

} // namespace net
