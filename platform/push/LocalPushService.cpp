/*
 * Keeps the device token in a file and answers through signals and a completion. Each outcome is
 * worked out during the call, but its answer is posted as a zero timer, so the caller finishes its
 * own work before hearing it.
 */
#include "platform/push/LocalPushService.h"

#include "platform/storage/AtomicFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTimer>

namespace push {

LocalPushService::LocalPushService(const QString& stateFolder, QObject* parent)
    : QObject(parent), stateFolder_(stateFolder) {}

QString LocalPushService::tokenPath() const {
    return stateFolder_ + u'/' + QLatin1String(tokenFileName);
}

bool LocalPushService::isRegisteredForRemoteNotifications() const {
    // A missing file has size 0 and so counts as unregistered, as does a file of another length;
    // registration replaces the token by the same length test.
    return QFile(tokenPath()).size() == tokenSize;
}

void LocalPushService::requestAuthorization(int, std::function<void(bool)> completion) {
    if (completion)
        QTimer::singleShot(0, this, [completion] { completion(true); });
}

void LocalPushService::registerForRemoteNotifications() {
    QByteArray token;
    QString failure;
    QFile file(tokenPath());
    // Asking for one byte more than a token exposes a file that is too long: 40 bytes on disk give
    // 33 here, which is not 32, so a new token is made.
    if (file.open(QIODevice::ReadOnly))
        token = file.read(tokenSize + 1);
    if (token.size() != tokenSize) {
        token.resize(tokenSize);
        QRandomGenerator::system()->generate(token.begin(), token.end());
        if (!storage::AtomicFile::ensureFolder(stateFolder_, storage::AtomicFile::ownerOnlyFolder))
            failure = u"cannot create the folder "_qs + stateFolder_;
        else
            failure =
                storage::AtomicFile::write(tokenPath(), token, storage::AtomicFile::ownerOnlyFile);
    }
    // The service is the timer's context object, so the answer is dropped if the service is
    // destroyed first.
    QTimer::singleShot(0, this, [this, token, failure] {
        if (failure.isEmpty())
            Q_EMIT didRegister(token);
        else
            Q_EMIT didFailToRegister(failure);
    });
}

bool LocalPushService::deliver(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qWarning("push: dropped a payload of %lld bytes: %s", static_cast<long long>(json.size()),
                 error.error != QJsonParseError::NoError ? qPrintable(error.errorString())
                                                         : "not a JSON object");
        return false;
    }
    const QVariantMap payload = document.object().toVariantMap();
    QTimer::singleShot(0, this, [this, payload] { Q_EMIT didReceive(payload); });
    return true;
}

} // namespace push
