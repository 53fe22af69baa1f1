/*
 * Stores keychain items in the desktop's Secret Service through QtKeychain jobs, each run to its
 * end before the call returns. Next to a service's items it keeps one more entry that lists the
 * service's accounts, and `accounts` and `removeAll` work from that list. `set` and `remove`
 * change the item first and then the list, which is rewritten under a lock file in the application
 * group's container. `write`, `read` and `erase` deal with single entries and know nothing of the
 * list. Built without the QtKeychain or Qt D-Bus headers, the class still compiles but reports
 * itself unavailable, and those three fail.
 */
#include "platform/storage/SecretServiceKeychain.h"

#include "platform/foundation/FileLocations.h"
#include "platform/storage/StorageLog.h"

#include <QEventLoop>
#include <QLockFile>
#include <memory>

#if __has_include(<qt6keychain/keychain.h>) && __has_include(<QDBusConnection>)
#define FERROLIN_HAS_QTKEYCHAIN 1
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <qt6keychain/keychain.h>
#else
#define FERROLIN_HAS_QTKEYCHAIN 0
#endif

namespace storage {

namespace {

// The entry that lists a service's accounts; the control character keeps it apart from
// every usable account name.
const QString accountsEntry = QStringLiteral("\x1f"
                                             "accounts");
// Ten seconds, the longest that a change waits for another holder of the account list's lock.
constexpr int secretsLockTimeoutMs = 10000;

#if FERROLIN_HAS_QTKEYCHAIN
// Runs a QtKeychain job to its end in a local event loop.
void runToEnd(QKeychain::Job& job) {
    // Blocks the caller but not its event handling: other events of this thread are delivered
    // while the loop runs, so unrelated code may run before this returns.
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    // A job deletes itself after finishing by default. The jobs here live on the caller's stack
    // and are asked for their error and data afterwards, so that must be off before the start.
    job.setAutoDelete(false);
    job.start();
    loop.exec();
}
#endif

} // namespace

bool SecretServiceKeychain::isAvailable() {
#if FERROLIN_HAS_QTKEYCHAIN
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    // Asks whether the name has an owner at this moment. A service that the bus could start on
    // demand but that is not running counts as absent.
    return bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
#else
    return false;
#endif
}

SecretServiceKeychain::SecretServiceKeychain(QString groupIdentifier)
    : groupIdentifier_(std::move(groupIdentifier)) {}

SecretServiceKeychain::Outcome SecretServiceKeychain::write(const QString& service,
                                                            const QString& account,
                                                            const QByteArray& secret) {
#if FERROLIN_HAS_QTKEYCHAIN
    QKeychain::WritePasswordJob job(service);
    job.setKey(account);
    job.setBinaryData(secret);
    runToEnd(job);
    if (job.error() == QKeychain::NoError)
        return Outcome::Done;
    qCWarning(storageLog, "The keychain cannot store the item (%s, %s): %s", qPrintable(service),
              qPrintable(account), qPrintable(job.errorString()));
#else
    Q_UNUSED(service)
    Q_UNUSED(account)
    Q_UNUSED(secret)
#endif
    return Outcome::Failed;
}

// `*secret` is written only when the outcome is Done. A missing entry is told apart from a failure
// and is not logged, as it is an ordinary answer.
SecretServiceKeychain::Outcome
SecretServiceKeychain::read(const QString& service, const QString& account, QByteArray* secret) {
#if FERROLIN_HAS_QTKEYCHAIN
    QKeychain::ReadPasswordJob job(service);
    job.setKey(account);
    runToEnd(job);
    if (job.error() == QKeychain::NoError) {
        *secret = job.binaryData();
        return Outcome::Done;
    }
    if (job.error() == QKeychain::EntryNotFound)
        return Outcome::NotFound;
    qCWarning(storageLog, "The keychain cannot read the item (%s, %s): %s", qPrintable(service),
              qPrintable(account), qPrintable(job.errorString()));
#else
    Q_UNUSED(service)
    Q_UNUSED(account)
    Q_UNUSED(secret)
#endif
    return Outcome::Failed;
}

// Reports a missing entry separately so that callers can count it as gone; they test for Failed
// rather than for Done.
SecretServiceKeychain::Outcome SecretServiceKeychain::erase(const QString& service,
                                                            const QString& account) {
#if FERROLIN_HAS_QTKEYCHAIN
    QKeychain::DeletePasswordJob job(service);
    job.setKey(account);
    runToEnd(job);
    if (job.error() == QKeychain::NoError)
        return Outcome::Done;
    if (job.error() == QKeychain::EntryNotFound)
        return Outcome::NotFound;
    qCWarning(storageLog, "The keychain cannot delete the item (%s, %s): %s", qPrintable(service),
              qPrintable(account), qPrintable(job.errorString()));
#else
    Q_UNUSED(service)
    Q_UNUSED(account)
#endif
    return Outcome::Failed;
}

// Reads the list, lets `change` edit it and writes it back, all under one lock. Without the lock,
// two processes that both read "a" and add "b" and "c" would write "a, b" and "a, c", and the
// later write would lose the other's account. The lock is released when `lock` goes out of scope.
bool SecretServiceKeychain::changeAccounts(const QString& service,
                                           const std::function<void(QStringList&)>& change) {
    // The path depends on the group alone, so changes to different services of one group also wait
    // for each other.
    QLockFile lock(foundation::FileLocations::applicationGroupContainer(groupIdentifier_) +
                   QStringLiteral("/keychain-accounts.lock"));
    if (!lock.tryLock(secretsLockTimeoutMs)) {
        qCWarning(storageLog, "The keychain cannot lock the account list of %s",
                  qPrintable(service));
        return false;
    }
    QStringList accountList = accounts(service);
    change(accountList);
    accountList.removeDuplicates();
    accountList.sort();
    // An empty list is stored as no entry at all. Erasing one that was not there is a success too.
    if (accountList.isEmpty())
        return erase(service, accountsEntry) != Outcome::Failed;
    // A newline can separate the names because it is a control character, which `isUsableName`
    // refuses in an account.
    return write(service, accountsEntry, accountList.join(QLatin1Char('\n')).toUtf8()) ==
           Outcome::Done;
}

bool SecretServiceKeychain::set(const QString& service, const QString& account,
                                const QByteArray& secret) {
    if (!isUsableName(service) || !isUsableName(account))
        return false;
    // The account is listed only once its secret is stored, so a failed write adds no name to the
    // list.
    if (write(service, account, secret) != Outcome::Done)
        return false;
    // Replacing a secret appends a name that is already listed; `changeAccounts` removes the
    // duplicate.
    return changeAccounts(service, [&](QStringList& list) { list.append(account); });
}

std::optional<QByteArray> SecretServiceKeychain::get(const QString& service,
                                                     const QString& account) {
    if (!isUsableName(service) || !isUsableName(account))
        return std::nullopt;
    QByteArray secret;
    // A missing item and a failed read both give nothing; only the failure leaves a warning in the
    // log.
    if (read(service, account, &secret) != Outcome::Done)
        return std::nullopt;
    return secret;
}

bool SecretServiceKeychain::remove(const QString& service, const QString& account) {
    // `set` stores nothing under an unusable name, so there is nothing to delete and the item
    // counts as gone.
    if (!isUsableName(service) || !isUsableName(account))
        return true;
    // An item that was not found still goes on to the list, which clears a name left there without
    // an item.
    if (erase(service, account) == Outcome::Failed)
        return false;
    return changeAccounts(service, [&](QStringList& list) { list.removeAll(account); });
}

// Takes no lock, and must not: `changeAccounts` calls this while holding it, and a second
// QLockFile on the same path would wait until its timeout.
QStringList SecretServiceKeychain::accounts(const QString& service) {
    QByteArray listed;
    if (!isUsableName(service) || read(service, accountsEntry, &listed) != Outcome::Done)
        return {};
    QStringList accountList =
        QString::fromUtf8(listed).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    accountList.sort();
    return accountList;
}

bool SecretServiceKeychain::removeAll(const QString& service) {
    bool allGone = true;
    // `erase` stands before `&&` so that it runs for each account, even after an earlier one has
    // failed.
    for (const QString& account : accounts(service))
        allGone = erase(service, account) != Outcome::Failed && allGone;
    // The list stays as it was after a failure, so a later call still finds the accounts that
    // remain.
    if (!allGone)
        return false;
    return changeAccounts(service, [](QStringList& list) { list.clear(); });
}

} // namespace storage
