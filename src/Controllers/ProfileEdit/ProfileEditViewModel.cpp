/*
 * Builds the rows of an editable profile form and turns what the member entered back into a
 * profile. Whichever call first needs the rows reaches sections(), which runs buildSections()
 * once; the table callbacks, the lookups and the value readers then share that list. Values enter
 * the rows from the stored profile and come out through textValue(), dateValue() and boolValue(),
 * which updatedProfileModel() gathers. The stored profile itself never changes, so the privacy
 * checks compare the switch with the value the form started from.
 */
#include "Controllers/ProfileEdit/ProfileEditViewModel.h"

#include "Extensions/ImageZR.h"
#include "Extensions/Localizable.h"
#include "Extensions/V330.h"
#include "Extensions/V361.h"
#include "Lib/SessionCache.h"
#include "Views/ProfileEdit/ProfileEditDateTableViewCell.h"
#include "Views/ProfileEdit/ProfileEditSwitchTableViewCell.h"
#include "Views/ProfileEdit/ProfileEditTextFieldTableViewCell.h"
#include "platform/foundation/DispatchQueue.h"

namespace ferrolin {

using Cell = ProfileEditSettingTableViewCell;
using TextCell = ProfileEditTextFieldTableViewCell;
using DateCell = ProfileEditDateTableViewCell;
using SwitchCell = ProfileEditSwitchTableViewCell;
using EditEvent = ProfileEditAnalyticsEvent;

// Members are initialised in declaration order, so avatarUrl_ can read profileModel_ after the
// argument was moved into it; reading the argument there would see a moved-from profile. The
// session is held by reference and has to outlive this object.
ProfileEditViewModel::ProfileEditViewModel(ProfileModel profileModel, SessionCache* session)
    : profileModel_(std::move(profileModel)),
      session_(session ? *session : SessionCache::sharedInstance()),
      title_(V330::profileEditTitle()), avatarUrl_(profileModel_.avatar.url),
      saveErrorMessage_(Localizable::userSubmittedAlertFailure()) {}

// Tests sections_ instead of calling sections(), which would build a whole form just to delete it.
// A QPointer turns null once its row is destroyed elsewhere, and deleting null does nothing, so no
// row is freed twice.
ProfileEditViewModel::~ProfileEditViewModel() {
    // Rows the table still shows are its children; those it never showed are the form's alone.
    if (sections_)
        for (const ProfileTableViewSection& section : *sections_)
            for (const QPointer<Cell>& cell : section.cells)
                delete cell.data();
}

const std::vector<ProfileTableViewSection>& ProfileEditViewModel::sections() {
    if (!sections_)
        buildSections();
    return *sections_;
}

void ProfileEditViewModel::buildSections() {
    const ProfileModel& profile = profileModel_;
    // Stays empty when the session has no program, and then the full form is built.
    std::set<ProfileField> hidden;
    if (const std::optional<Program>& program = session_.program())
        hidden = program->hiddenProfileFields;
    // Only the rows the program shows are made.
    const auto text = [&](ProfileField field, const QString& title,
                          const std::optional<QString>& value, bool enabled = true,
                          ui::KeyboardType keyboard = ui::KeyboardType::Default) -> Cell* {
        return hidden.contains(field) ? nullptr
                                      : new TextCell(field, title, value, enabled, keyboard);
    };
    const auto date = [&](ProfileField field, const QString& title,
                          const std::optional<QDateTime>& value) -> Cell* {
        return hidden.contains(field) ? nullptr : new DateCell(field, title, value);
    };
    // Drops the nulls that stand for hidden fields and keeps the order given, so a row number
    // counts visible rows: with lastName hidden, displayName is row 1 instead of 2.
    const auto keep = [](std::initializer_list<Cell*> cells) {
        std::vector<QPointer<Cell>> kept;
        for (Cell* cell : cells)
            if (cell)
                kept.emplace_back(cell);
        return kept;
    };
    // The order written here is the order on screen and the order nextIndexPath() walks. The email
    // row is made with enabled false, which matches updatedProfileModel() taking the address from
    // the stored profile.
    std::vector<ProfileTableViewSection> all{
        {std::nullopt,
         keep({text(ProfileField::firstName, V330::profileEditFirstName(), profile.firstName),
               text(ProfileField::lastName, V330::profileEditLastName(), profile.lastName),
               text(ProfileField::displayName, V361::profileEditDisplayName(), profile.displayName),
               text(ProfileField::email, V330::profileEditEmail(), profile.email, false),
               text(ProfileField::phoneNumber, V330::profileEditPhone(), profile.phoneNumber, true,
                    ui::KeyboardType::PhonePad)}),
         std::nullopt},
        {V330::profileEditWorkInformationTitle(),
         keep({text(ProfileField::jobTitle, V330::profileEditJobTitle(), profile.jobTitle),
               date(ProfileField::startDate, V330::profileEditStartDate(), profile.startDate)}),
         std::nullopt},
        {V330::profileEditPersonalsInformationTitle(),
         keep({date(ProfileField::birthdate, V330::profileEditBirthday(), profile.birthDate),
               text(ProfileField::zip, V330::profileEditZip(), profile.postalCode, true,
                    ui::KeyboardType::NamePhonePad)}),
         std::nullopt},
        {V330::profileEditAdvancedControlsTitle(),
         keep({hidden.contains(ProfileField::isPrivate)
                   ? nullptr
                   : new SwitchCell(ProfileField::isPrivate, V330::profileEditPrivateProfile(),
                                    profile.privateProfile)}),
         V330::profileEditAdvancedControlsFooterTitle()},
    };
    // Section numbers also count what is left: with jobTitle and startDate hidden, the personal
    // section moves from 2 to 1. If everything is hidden, sections_ holds an empty list, which
    // still counts as built, so sections() does not build again.
    sections_.emplace();
    for (ProfileTableViewSection& section : all)
        if (!section.cells.empty())
            sections_->push_back(std::move(section));
}

// Positions outside the form give null, as does a row that has since been destroyed, because its
// QPointer has become null.
Cell* ProfileEditViewModel::cell(const ui::IndexPath& indexPath) {
    const std::vector<ProfileTableViewSection>& form = sections();
    if (indexPath.section < 0 || indexPath.section >= int(form.size()) || indexPath.row() < 0 ||
        indexPath.row() >= int(form[indexPath.section].cells.size()))
        return nullptr;
    Cell* found = form[indexPath.section].cells[indexPath.row()];
    if (found)
        found->setIndexPath(indexPath);
    return found;
}

// Searches by field because positions shift with the hidden fields. Unlike the lookup by position,
// it leaves the row's recorded index path alone.
Cell* ProfileEditViewModel::cell(ProfileField field) {
    for (const ProfileTableViewSection& section : sections())
        for (const QPointer<Cell>& cell : section.cells)
            if (cell && cell->id() == field)
                return cell;
    return nullptr;
}

// qobject_cast passes null through, so a field without a row needs no check of its own here.
std::optional<QString> ProfileEditViewModel::textValue(ProfileField field) {
    auto* row = qobject_cast<TextCell*>(cell(field));
    // A date row is a text row too, but its value is a date.
    if (!row || qobject_cast<DateCell*>(row))
        return std::nullopt;
    return row->textField()->text();
}

// None can mean an emptied date or no date row at all; a caller that must tell them apart checks
// cell(field) first.
std::optional<QDateTime> ProfileEditViewModel::dateValue(ProfileField field) {
    auto* row = qobject_cast<DateCell*>(cell(field));
    return row ? row->normalizedDate() : std::nullopt;
}

std::optional<bool> ProfileEditViewModel::boolValue(ProfileField field) {
    auto* row = qobject_cast<SwitchCell*>(cell(field));
    return row ? std::optional(row->switcher()->isOn()) : std::nullopt;
}

// Starts from the given position and moves forward on each pass, so the loop ends at the last row
// at the latest. From row 4 of a five-row section 0, 4 + 1 is not below 5, so the candidate
// becomes row 0 of section 1. That row exists because empty sections were dropped.
std::optional<ui::IndexPath> ProfileEditViewModel::nextIndexPath(const ui::IndexPath& indexPath) {
    const std::vector<ProfileTableViewSection>& form = sections();
    ui::IndexPath candidate = indexPath;
    while (true) {
        if (candidate.section < 0 || candidate.section >= int(form.size()))
            return std::nullopt;
        if (candidate.row() + 1 < int(form[candidate.section].cells.size()))
            candidate = ui::IndexPath::forRow(candidate.row() + 1, candidate.section);
        else if (candidate.section + 1 < int(form.size()))
            candidate = ui::IndexPath::forRow(0, candidate.section + 1);
        else
            return std::nullopt;
        // The lookup also records the candidate's position in the row, even when the row is then
        // passed over.
        Cell* next = cell(candidate);
        if (next && next->canBecomeFirstResponder())
            return candidate;
    }
}

ProfileModel ProfileEditViewModel::updatedProfileModel() {
    const ProfileModel& old = profileModel_;
    // A field with a row takes the row's value (an emptied text, a reset date); a field
    // without one keeps the profile's.
    const auto textOf = [&](ProfileField field, const std::optional<QString>& current) {
        // Tests for the row, not for a value: falling back whenever the value is none would bring
        // back a date the member has just cleared.
        return cell(field) ? textValue(field) : current;
    };
    const auto dateOf = [&](ProfileField field, const std::optional<QDateTime>& current) {
        return cell(field) ? dateValue(field) : current;
    };
    // The arguments are matched by position and many neighbours share a type, so two swapped
    // fields would still compile. User id, email, city, state and avatar are copied unchanged.
    return ProfileModel(old.userId, old.email, textOf(ProfileField::firstName, old.firstName),
                        textOf(ProfileField::lastName, old.lastName), old.city, old.state,
                        textOf(ProfileField::zip, old.postalCode),
                        textOf(ProfileField::phoneNumber, old.phoneNumber),
                        textOf(ProfileField::jobTitle, old.jobTitle),
                        dateOf(ProfileField::startDate, old.startDate),
                        dateOf(ProfileField::birthdate, old.birthDate), old.avatar,
                        boolValue(ProfileField::isPrivate).value_or(old.privateProfile),
                        textOf(ProfileField::displayName, old.displayName));
}

// Flipping the switch on and back off counts as no change. A stored false with the switch now on
// gives changedTo true; a hidden switch falls back to the stored value and so gives none.
ProfileEditViewModel::PrivacyState ProfileEditViewModel::privacyState() {
    const bool now = boolValue(ProfileField::isPrivate).value_or(profileModel_.privateProfile);
    if (now == profileModel_.privateProfile)
        return PrivacyState{};
    return PrivacyState{now};
}

// Reads the switch at the time of the call. The outer optional says whether it changed, the inner
// bool which way: true is an opt-in, false an opt-out.
std::optional<EditEvent> ProfileEditViewModel::privacySuccessEvent() {
    const PrivacyState state = privacyState();
    if (!state.changedTo)
        return std::nullopt;
    return EditEvent(*state.changedTo ? EditEvent::Kind::privacyOptInSuccess
                                      : EditEvent::Kind::privacyOptOutSuccess);
}

// Without a privacy change a failed save yields no event, and the error is dropped here.
std::optional<EditEvent>
ProfileEditViewModel::privacyErrorEvent(const std::optional<ZRAPIError>& error) {
    const PrivacyState state = privacyState();
    if (!state.changedTo)
        return std::nullopt;
    return EditEvent(*state.changedTo ? EditEvent::Kind::privacyOptInError
                                      : EditEvent::Kind::privacyOptOutError,
                     error);
}

void ProfileEditViewModel::resizeAvatar(const ui::Image& image,
                                        const std::function<void(const ui::Image&)>& completion) {
    // Image and callback are captured by value because this call returns before the work runs.
    // Nothing of the view model is captured, so the form may be destroyed meanwhile; whatever the
    // callback itself refers to must still be valid when it runs.
    foundation::DispatchQueue::global().async([image, completion] {
        const ui::Image resized = ImageZR::resized(image, Constants::avatarImageSize);
        foundation::DispatchQueue::main().async([completion, resized] {
            if (completion)
                completion(resized);
        });
    });
}

int ProfileEditViewModel::numberOfSections(ui::TableView*) {
    return int(sections().size());
}

// A section outside the form counts as having zero rows instead of indexing past the list.
int ProfileEditViewModel::numberOfRowsInSection(ui::TableView*, int section) {
    const std::vector<ProfileTableViewSection>& form = sections();
    return section >= 0 && section < int(form.size()) ? int(form[section].cells.size()) : 0;
}

// Hands out the form's own row object on each request rather than a recycled one, since the row's
// controls hold the unsaved edits.
ui::TableViewCell* ProfileEditViewModel::cellForRowAt(ui::TableView*,
                                                      const ui::IndexPath& indexPath) {
    return cell(indexPath);
}

// A section without a title and one out of range both give a null string.
QString ProfileEditViewModel::titleForHeaderInSection(ui::TableView*, int section) {
    const std::vector<ProfileTableViewSection>& form = sections();
    return section >= 0 && section < int(form.size()) ? form[section].title.value_or(QString())
                                                      : QString();
}

} // namespace ferrolin
