/*
 * Translates sign-in stages to the service's words and back, with both directions searching the
 * same table.
 */
#include "Modules/Login/ZRLoginFlowStage.h"

#include <array>
#include <utility>

namespace ferrolin {

namespace {

using Stage = ZRLoginFlowStage;

// A new stage needs a row here and a higher count; without a row, rawValue returns a null string
// for it.
constexpr std::array<std::pair<Stage, const char16_t*>, 14> words = {{
    {Stage::landing, u"landing"},
    {Stage::register_, u"register"},
    {Stage::signIn, u"login"},
    {Stage::resetPassword, u"reset_password"},
    {Stage::resetPasswordConfirmation, u"reset_password_sent"},
    {Stage::registrationConfirmation, u"confirmation"},
    {Stage::blocked, u"blocked"},
    {Stage::accountLocked, u"locked"},
    {Stage::underReview, u"under_review"},
    {Stage::setNewPassword, u"set_new_password"},
    {Stage::ssoLogin, u"sso_login"},
    {Stage::organizationLookup, u"org_lookup"},
    {Stage::multitenantLanding, u"multitenant_landing"},
    {Stage::undefined, u""},
}};

} // namespace

QString rawValue(ZRLoginFlowStage stage) {
    for (const auto& [candidate, word] : words) {
        if (candidate == stage)
            return QString::fromUtf16(word);
    }
    return QString();
}

std::optional<ZRLoginFlowStage> zrLoginFlowStageFromRawValue(const QString& raw) {
    // The whole word must match, case included: "login" gives signIn, while "Login" matches no row
    // and gives nothing.
    for (const auto& [stage, word] : words) {
        if (raw == QString::fromUtf16(word))
            return stage;
    }
    return std::nullopt;
}

} // namespace ferrolin
