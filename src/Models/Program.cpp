/*
 * Builds a program from the service's JSON or from a keyed archive, and writes it back to an
 * archive. Both builders start from default values and overwrite what they can read, giving up
 * only when a required id, or in JSON the slug, cannot be had. The archive uses its own key names,
 * mostly those of the members, so `encode` and `fromArchive` have to change together. Two ids may
 * also be found as text under older keys, which `encode` no longer writes. Hidden profile fields
 * travel as text in both forms and become a set of enum values in memory.
 */
#include "Models/Program.h"

#include "Models/ArchiveReads.h"
#include "Models/JSONMapping.h"
#include "Models/StringlyTypedId.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/KeyedUnarchiver.h"

#include <QJsonArray>

namespace ferrolin {

using storage::ArchiveValue;

namespace {

// An id read back from an archive: text under `textKey` wins over the integer under
// `integerKey` (older archives wrote text); text that does not parse fails the program.
std::optional<qint64> archivedId(const storage::KeyedUnarchiver& coder, const QString& textKey,
                                 const QString& integerKey) {
    // The kind is checked before any conversion, so a missing text key, or a value of another kind
    // under it, leads to the integer key.
    const ArchiveValue text = coder.decodeValue(textKey);
    // Unparsable text returns nothing at once and does not fall back to the integer key, which
    // makes `fromArchive` return null.
    if (text.kind() == ArchiveValue::Kind::String)
        return StringlyTypedId::parse(text.toString());
    // This path always yields an id, so an archive with neither key does not fail here; the
    // program gets whatever `decodeInteger` gives.
    return coder.decodeInteger(integerKey);
}

// A flag read back from an archive: a boolean value gives itself, anything else false.
bool archivedFlag(const storage::KeyedUnarchiver& coder, const QString& key) {
    return coder.decodeBool(key);
}

} // namespace

std::optional<Program> Program::fromJSON(const QJsonObject& json) {
    Program program;
    // The three required values are read into locals and tested together before any is stored.
    // These ids are read with `integerText`, since the service sends them as text: "42" becomes
    // 42. `brand_id` further down is read with `integer` instead, so the two readers must not be
    // swapped.
    const std::optional<qint64> id = JSONMapping::integerText(json, u"id"_qs);
    const std::optional<qint64> channel =
        JSONMapping::integerText(json, u"default_content_channel_id"_qs);
    const std::optional<QString> slug = JSONMapping::string(json, u"slug"_qs);
    if (!id || !channel || !slug)
        return std::nullopt;
    program.programId = *id;
    program.defaultContentChannelId = *channel;
    program.slug = *slug;
    program.programDescription = JSONMapping::string(json, u"description"_qs);
    program.name = JSONMapping::string(json, u"name"_qs);
    program.allowMobileSubmission =
        JSONMapping::boolean(json, u"allow_mobile_content_submission"_qs);
    program.contentViewedEnabled = JSONMapping::boolean(json, u"content_viewed_enabled"_qs);
    program.brandId = JSONMapping::integer(json, u"brand_id"_qs);
    program.brandName = JSONMapping::string(json, u"brand_name"_qs);
    // `value_or` returns the list by value, and the loop keeps that temporary alive until it ends.
    // A missing list acts like an empty one, so no field is hidden.
    for (const QString& raw :
         JSONMapping::stringArray(json, u"hidden_profile_values"_qs).value_or(QStringList())) {
        // Raw values without a matching `ProfileField` are skipped and do not fail the program,
        // and the set absorbs duplicates: one known value listed twice plus one unknown value
        // leaves a single entry.
        if (const std::optional<ProfileField> field = fromRawValue<ProfileField>(raw))
            program.hiddenProfileFields.insert(*field);
    }
    // Without a theme object, both colours and all five images stay absent and the program is
    // still built.
    if (const std::optional<QJsonObject> theme = JSONMapping::object(json, u"theme"_qs)) {
        program.primaryColor = JSONMapping::string(*theme, u"primary_color"_qs);
        program.secondaryColor = JSONMapping::string(*theme, u"secondary_color"_qs);
        program.wallpaperImageUrl = JSONMapping::url(*theme, u"wallpaper_image_url"_qs);
        // This key has no "_url" ending, unlike the other image keys of the theme.
        program.blurredWallpaperImageUrl = JSONMapping::url(*theme, u"blurred_wallpaper_image"_qs);
        program.iconImageUrl = JSONMapping::url(*theme, u"icon_image_url"_qs);
        program.logoImageUrl = JSONMapping::url(*theme, u"logo_image_url"_qs);
        program.sideMenuHeaderImageUrl = JSONMapping::url(*theme, u"side_menu_header_image_url"_qs);
    }
    program.biometricAuthEnabled = JSONMapping::boolean(json, u"biometric_login_enabled"_qs);
    program.gdprEnabled = JSONMapping::boolean(json, u"gdpr_compliance_enabled"_qs);
    program.tameruneRootUrl = JSONMapping::url(json, u"root_url"_qs);
    program.emailPreferenceUrl = JSONMapping::url(json, u"email_preference_url"_qs);
    program.hideProgramNameOnLogin = JSONMapping::boolean(json, u"hide_program_name_on_login"_qs);
    // The two lists stay optional, so a list that was not sent can be told from an empty one. The
    // hidden fields above do not keep that difference.
    program.noteCardColors = JSONMapping::stringArray(json, u"note_card_colors"_qs);
    program.gdprContacts = JSONMapping::stringArray(json, u"gdpr_compliance_contacts"_qs);
    return program;
}

std::optional<std::vector<Program>> Program::programs(const QJsonObject& body) {
    // Returning an optional vector lets callers tell a body without a usable list from a list in
    // which no program could be built.
    return JSONMapping::modelArray<Program>(body, u"programs"_qs);
}

// The object is filled through a non-const pointer and returned as a pointer to const, so callers
// cannot change it through the result.
std::shared_ptr<const Program> Program::fromArchive(const storage::KeyedUnarchiver& coder) {
    auto program = std::make_shared<Program>();
    // The key pairs differ in more than the kind of value: "ID" against "programId", and for the
    // channel only in the case of the last letter. Writing text under the first key of a pair
    // would override the integer under the second.
    const std::optional<qint64> id = archivedId(coder, u"ID"_qs, u"programId"_qs);
    const std::optional<qint64> channel =
        archivedId(coder, u"defaultContentChannelID"_qs, u"defaultContentChannelId"_qs);
    if (!id || !channel)
        return nullptr;
    program->programId = *id;
    program->defaultContentChannelId = *channel;
    program->programDescription = ArchiveReads::text(coder, u"programDescription"_qs);
    program->name = ArchiveReads::text(coder, u"name"_qs);
    // More lenient than `fromJSON`, which refuses a program without a slug: an archive without one
    // still gives a program, with an empty slug.
    program->slug = ArchiveReads::text(coder, u"slug"_qs).value_or(QString());
    // This key ends in "URL" while the other image keys end in "Url". `encode` spells it the same
    // way, and changing one side alone would lose the logo on reading.
    program->logoImageUrl = ArchiveReads::url(coder, u"logoImageURL"_qs);
    program->allowMobileSubmission = archivedFlag(coder, u"allowMobileSubmission"_qs);
    program->contentViewedEnabled = archivedFlag(coder, u"contentViewedEnabled"_qs);
    program->brandId = ArchiveReads::integer(coder, u"brandId"_qs);
    program->brandName = ArchiveReads::text(coder, u"brandName"_qs);
    // Applies the same filter as `fromJSON`: an archived text that matches no current
    // `ProfileField` is dropped, and the rest of the program still loads.
    for (const QString& raw :
         ArchiveReads::texts(coder, u"hiddenProfileValues"_qs).value_or(QStringList())) {
        if (const std::optional<ProfileField> field = fromRawValue<ProfileField>(raw))
            program->hiddenProfileFields.insert(*field);
    }
    program->primaryColor = ArchiveReads::text(coder, u"primaryColor"_qs);
    program->secondaryColor = ArchiveReads::text(coder, u"secondaryColor"_qs);
    program->wallpaperImageUrl = ArchiveReads::url(coder, u"wallpaperImageUrl"_qs);
    program->blurredWallpaperImageUrl = ArchiveReads::url(coder, u"blurredWallpaperImageUrl"_qs);
    program->iconImageUrl = ArchiveReads::url(coder, u"iconImageUrl"_qs);
    program->sideMenuHeaderImageUrl = ArchiveReads::url(coder, u"sideMenuHeaderImageUrl"_qs);
    program->biometricAuthEnabled = archivedFlag(coder, u"biometricAuthEnabled"_qs);
    program->gdprEnabled = archivedFlag(coder, u"gdprEnabled"_qs);
    program->tameruneRootUrl = ArchiveReads::url(coder, u"tameruneRootUrl"_qs);
    program->emailPreferenceUrl = ArchiveReads::url(coder, u"emailPreferenceUrl"_qs);
    program->hideProgramNameOnLogin = archivedFlag(coder, u"hideProgramNameOnLogin"_qs);
    program->noteCardColors = ArchiveReads::texts(coder, u"noteCardColors"_qs);
    // The one archive key here written in the service's style and not after the member; `encode`
    // uses it too.
    program->gdprContacts = ArchiveReads::texts(coder, u"gdpr_compliance_contacts"_qs);
    return program;
}

void Program::encode(storage::KeyedArchiver& coder) const {
    // Both ids are written as integers under the newer keys only. A program read from an older
    // text archive therefore moves to the integer form the next time it is encoded.
    coder.encode(u"programId"_qs, programId);
    coder.encode(u"defaultContentChannelId"_qs, defaultContentChannelId);
    ArchiveReads::encode(coder, u"programDescription"_qs, programDescription);
    ArchiveReads::encode(coder, u"name"_qs, name);
    coder.encode(u"slug"_qs, slug);
    ArchiveReads::encode(coder, u"logoImageURL"_qs, logoImageUrl);
    coder.encode(u"allowMobileSubmission"_qs, allowMobileSubmission);
    coder.encode(u"contentViewedEnabled"_qs, contentViewedEnabled);
    ArchiveReads::encode(coder, u"brandId"_qs, brandId);
    ArchiveReads::encode(coder, u"brandName"_qs, brandName);
    // The fields are stored as their raw texts and not as enum numbers, so reordering the enum
    // does not change the meaning of an archive. The set is walked in sorted order, so equal sets
    // give arrays in the same order.
    ArchiveValue::Items hidden;
    for (ProfileField field : hiddenProfileFields)
        hidden.emplace_back(rawValue(field));
    // Written even when nothing is hidden, as an empty array, which reads back as an empty set.
    coder.encode(u"hiddenProfileValues"_qs, ArchiveValue::array(std::move(hidden)));
    ArchiveReads::encode(coder, u"primaryColor"_qs, primaryColor);
    ArchiveReads::encode(coder, u"secondaryColor"_qs, secondaryColor);
    ArchiveReads::encode(coder, u"wallpaperImageUrl"_qs, wallpaperImageUrl);
    ArchiveReads::encode(coder, u"blurredWallpaperImageUrl"_qs, blurredWallpaperImageUrl);
    ArchiveReads::encode(coder, u"iconImageUrl"_qs, iconImageUrl);
    ArchiveReads::encode(coder, u"sideMenuHeaderImageUrl"_qs, sideMenuHeaderImageUrl);
    coder.encode(u"biometricAuthEnabled"_qs, biometricAuthEnabled);
    coder.encode(u"gdprEnabled"_qs, gdprEnabled);
    ArchiveReads::encode(coder, u"tameruneRootUrl"_qs, tameruneRootUrl);
    ArchiveReads::encode(coder, u"emailPreferenceUrl"_qs, emailPreferenceUrl);
    coder.encode(u"hideProgramNameOnLogin"_qs, hideProgramNameOnLogin);
    ArchiveReads::encode(coder, u"noteCardColors"_qs, noteCardColors);
    ArchiveReads::encode(coder, u"gdpr_compliance_contacts"_qs, gdprContacts);
}

} // namespace ferrolin
