#include "Lib/ZRAnalytics.h"

#include "Lib/SessionCache.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/sdk/QueuedAnalyticsClient.h"
#include "platform/storage/UserDefaults.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <mutex>

namespace ferrolin {

namespace {

std::mutex& memberSourceMutex() {
    static std::mutex mutex;
    return mutex;
}

ZRAnalytics::MemberSource& sharedMemberSource() {
    static ZRAnalytics::MemberSource source;
    return source;
}

/// The shortest decimal text that reads back as `seconds`, always with a fraction or an
/// exponent ("0.25", "1.0", "1e-05"); "inf", "-inf" or "nan" when not finite.
QString secondsText(double seconds) {
    if (std::isnan(seconds))
        return QStringLiteral("nan");
    if (std::isinf(seconds))
        return seconds < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    const double magnitude = std::fabs(seconds);
    const bool fixed = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e16);
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, seconds,
                      fixed ? std::chars_format::fixed : std::chars_format::scientific);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    if (fixed && !text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

const std::shared_ptr<ZRAnalytics>& ZRAnalytics::shared() {
    static const std::shared_ptr<ZRAnalytics> instance =
        std::make_shared<ZRAnalytics>(sdk::QueuedAnalyticsClient::shared(), [] {
            MemberSource source;
            {
                std::lock_guard lock(memberSourceMutex());
                source = sharedMemberSource();
            }
            // By default the member is the shared session's.
            return source ? source() : SessionCache::sharedInstance().analyticsMember();
        });
    return instance;
}

void ZRAnalytics::setMemberSource(MemberSource source) {
    std::lock_guard lock(memberSourceMutex());
    sharedMemberSource() = std::move(source);
}

ZRAnalytics::ZRAnalytics(std::shared_ptr<sdk::AnalyticsClient> client, MemberSource memberSource)
    : analyticsClient_(std::move(client)), memberSource_(std::move(memberSource)) {
    ensureUserIdentifiedForTracking();
}

void ZRAnalytics::ensureUserIdentifiedForTracking() {
    const AnalyticsMember member = memberSource_ ? memberSource_() : AnalyticsMember{};
    std::optional<QString> userId;
    if (member.membershipId) {
        userId = QString::number(*member.membershipId);
        // The standard defaults of this process: the alias runs once per installation.
        storage::UserDefaults& defaults = storage::UserDefaults::standard();
        if (!defaults.boolForKey(aliasFlagKey) && !userId->isEmpty()) {
            analyticsClient_->alias(*userId);
            defaults.setBool(aliasFlagKey, true);
        }
    }
    analyticsClient_->identify(userId, analyticsTraits(member),
                               QJsonObject{{QStringLiteral("Amplitude"), true}});
}

void ZRAnalytics::track(const QString& event, const std::optional<QString>& context) {
    track(event, context, std::nullopt);
}

void ZRAnalytics::track(const QString& event, const std::optional<QString>& context,
                        const std::optional<QMap<QString, QString>>& otherProperties) {
    QJsonObject properties;
    if (otherProperties) {
        for (auto entry = otherProperties->cbegin(); entry != otherProperties->cend(); ++entry)
            properties.insert(entry.key(), entry.value());
    }
    if (context)
        properties.insert(QLatin1StringView(PropertyContext), *context);
    track(event, properties);
}

void ZRAnalytics::trackRequest(const QString& event, const QString& method, const QString& path,
                               const QDateTime& startedAt, int statusCode) {
    const double elapsed =
        static_cast<double>(startedAt.msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0;
    track(event, QJsonObject{{QStringLiteral("method"), method},
                             {QStringLiteral("path"), path},
                             {QStringLiteral("short_path"), cleanPath(path)},
                             {QStringLiteral("elapsed"), secondsText(elapsed)},
                             {QStringLiteral("status_code"), QString::number(statusCode)}});
}

void ZRAnalytics::track(const QString& event) {
    track(event, QJsonObject{});
}

void ZRAnalytics::track(const QString& event, const QJsonObject& properties) {
    trackAll({{event, properties}});
}

void ZRAnalytics::trackAll(std::vector<std::pair<QString, QJsonObject>> events) {
    if (events.empty())
        return;
    for (auto& event : events)
        event.first.prepend(prefix);
    // The block owns copies of everything, the client included, so neither the caller's
    // dictionaries nor this wrapper need outlive the call.
    foundation::DispatchQueue::global().async(
        [client = analyticsClient_, events = std::move(events)] {
            for (const auto& [name, properties] : events)
                client->track(name, properties);
        });
}

QJsonObject ZRAnalytics::analyticsTraits(const AnalyticsMember& member) {
    const auto number = [](const std::optional<qint64>& value) -> QJsonValue {
        return value ? QJsonValue(*value) : QJsonValue(QString());
    };
    return QJsonObject{
        {QStringLiteral("advocate_id"), number(member.profileUserId)},
        {QStringLiteral("program_id"), member.programId.value_or(QString())},
        {QStringLiteral("program_title"), member.programName.value_or(QString())},
        {QStringLiteral("brand_id"), number(member.brandId)},
        {QStringLiteral("program_membership_id"), number(member.membershipId)},
    };
}

QString ZRAnalytics::cleanPath(const QString& path) {
    static const QRegularExpression variableTail(QStringLiteral("(?=.*\\d)[a-zA-Z0-9]+$"));
    QString result = path.section(QLatin1Char('?'), 0, 0);
    const QRegularExpressionMatch match = variableTail.match(result);
    if (match.hasMatch())
        result.replace(match.capturedStart(), match.capturedLength(), QStringLiteral(":number"));
    return result;
}

} // namespace ferrolin
