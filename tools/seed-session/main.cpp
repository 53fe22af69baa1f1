// ferrolin-seed-session: stores a signed-in session the way a sign-in stores it, so that the
// app starts signed in (the demo runs it against the test service's demo member).
//
// A sign-in stores the program, then the session id (in the keychain) and whether the session
// came from single sign-on, through the session cache; this does the same in the container the
// environment names (FERROLIN_CONTAINER_DIR, FERROLIN_KEYCHAIN), as the app would find them.
// It takes the session id on the command line, which other users of the machine can see: it is
// meant for test sessions only.
//
// With --discovery and --email the member signed in through a multi-tenant app: it also stores
// what that app's program chooser leaves behind, the service's multi-tenant answer, the e-mail
// lookup that found the member's programs, and the program's branding pictures, downloaded
// from the addresses the programs answer gives.
#include "Lib/SessionCache.h"
#include "Models/BrandingAssetsManager.h"
#include "Models/Program.h"
#include "Models/ZRLoginFlow.h"
#include "platform/foundation/RunLoop.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

#include <cstdio>

namespace {

const char* const usage =
    "usage: ferrolin-seed-session --programs FILE --program-id ID --session-id TEXT\n"
    "                             [--discovery FILE --email ADDRESS]\n"
    "       ferrolin-seed-session --signed-out\n"
    "  --signed-out       store no session, only the answer that the app serves one\n"
    "                     organisation, so that it starts at that organisation's sign-in\n"
    "  --programs FILE    a programs answer of the service ({\"programs\": [...]})\n"
    "  --program-id ID    the id of the program to sign in to, one of FILE's programs\n"
    "  --session-id TEXT  the test session's id: 1-256 letters, digits, '.', '_', '~' or '-'\n"
    "  --discovery FILE   a multi-tenant service's discovery answer (a sign-in flow); its\n"
    "                     first stage's first input and button make the e-mail lookup\n"
    "  --email ADDRESS    the address the member's programs were looked up by\n";

int fail(const QString& message) {
    std::fprintf(stderr, "ferrolin-seed-session: %s\n%s", qPrintable(message), usage);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    QMap<QString, QString> options;
    while (!arguments.isEmpty()) {
        const QString name = arguments.takeFirst();
        if (name == u"--help"_qs || name == u"-h"_qs) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (name == u"--signed-out"_qs && arguments.isEmpty() && options.isEmpty()) {
            ferrolin::SessionCache().setBootstrapModel(ferrolin::BootstrapModel(false));
            std::printf("ferrolin-seed-session: signed out of a single-organisation app\n");
            return 0;
        }
        static const QStringList known{u"--programs"_qs, u"--program-id"_qs, u"--session-id"_qs,
                                       u"--discovery"_qs, u"--email"_qs};
        if (!known.contains(name))
            return fail(u"unknown option "_qs + name);
        if (arguments.isEmpty())
            return fail(name + u" needs a value"_qs);
        options.insert(name, arguments.takeFirst());
    }
    if (!options.contains(u"--programs"_qs) || !options.contains(u"--program-id"_qs) ||
        !options.contains(u"--session-id"_qs))
        return fail(u"--programs, --program-id and --session-id are all needed"_qs);
    if (options.contains(u"--discovery"_qs) != options.contains(u"--email"_qs))
        return fail(u"--discovery and --email go together"_qs);

    const QString sessionId = options.value(u"--session-id"_qs);
    static const QRegularExpression sessionIdPattern(u"^[A-Za-z0-9._~-]{1,256}$"_qs);
    if (!sessionIdPattern.match(sessionId).hasMatch())
        return fail(u"the session id has characters other than letters, digits, '.', '_', '~' "
                    "and '-', or is empty or longer than 256"_qs);
    bool numeric = false;
    const qint64 programId = options.value(u"--program-id"_qs).toLongLong(&numeric);
    if (!numeric)
        return fail(u"the program id is not a whole number"_qs);

    QFile file(options.value(u"--programs"_qs));
    if (!file.open(QIODevice::ReadOnly))
        return fail(u"cannot read "_qs + file.fileName() + u": "_qs + file.errorString());
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    const auto programs =
        document.isObject() ? ferrolin::Program::programs(document.object()) : std::nullopt;
    if (!programs)
        return fail(file.fileName() + u" is not a programs answer"_qs);
    const auto program = std::find_if(programs->begin(), programs->end(),
                                      [&](const auto& p) { return p.programId == programId; });
    if (program == programs->end())
        return fail(file.fileName() + u" has no program with the id "_qs +
                    QString::number(programId));

    std::optional<ferrolin::ProgramsListAPIParams> lookup;
    if (options.contains(u"--discovery"_qs)) {
        QFile discovery(options.value(u"--discovery"_qs));
        if (!discovery.open(QIODevice::ReadOnly))
            return fail(u"cannot read "_qs + discovery.fileName() + u": "_qs +
                        discovery.errorString());
        const QJsonDocument flowDocument = QJsonDocument::fromJson(discovery.readAll());
        const auto flow = flowDocument.isObject()
                              ? ferrolin::ZRLoginFlow::fromJSON(flowDocument.object())
                              : nullptr;
        const auto stage = flow ? flow->defaultStageModel() : nullptr;
        if (!stage || stage->inputs.empty() || stage->buttons.empty())
            return fail(discovery.fileName() +
                        u" is not a discovery answer with an input and a button"_qs);
        lookup = ferrolin::ProgramsListAPIParams(
            stage->buttons.front(), stage->inputs.front().fieldName, options.value(u"--email"_qs));
    }

    ferrolin::SessionCache session;
    if (lookup) {
        session.setBootstrapModel(ferrolin::BootstrapModel(true));
        session.setProgramsListAPIParams(lookup);
        std::optional<QString> failure;
        bool done = false;
        ferrolin::BrandingAssetsManager::defaultManager().applyAssets(
            *program, [&](std::exception_ptr error) {
                done = true;
                if (!error)
                    return;
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    failure = QString::fromUtf8(e.what());
                } catch (...) {
                    failure = u"unknown failure"_qs;
                }
            });
        foundation::RunLoop::runUntil(
            [&done] { return done; },
            int(ferrolin::BrandingAssetsManager::Constants::downloadTimeout.count()) * 4 + 1000);
        if (!done || failure) {
            std::fprintf(stderr,
                         "ferrolin-seed-session: the branding pictures were not stored: %s\n",
                         qPrintable(failure.value_or(u"no answer in time"_qs)));
            return 1;
        }
    }
    session.setProgram(*program);
    session.setSessionId(sessionId);
    session.setSsoSession(false);
    if (!ferrolin::SessionCache().hasPersistedSession()) {
        std::fprintf(stderr, "ferrolin-seed-session: the session id could not be stored\n");
        return 1;
    }
    std::printf("ferrolin-seed-session: signed in to program %lld\n",
                static_cast<long long>(programId));
    return 0;
}
