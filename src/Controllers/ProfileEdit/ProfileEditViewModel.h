// The profile edit form: four titled sections of rows built once from the member's profile, the
// rows of the fields the program hides left out (and a section left empty dropped with its
// title and footer). It is the table's data source, hands rows out by position and by field,
// finds the next row that can take the keyboard, and reads the edited values back out of the
// rows into a new profile when the member saves. The rows' controls are the state: nothing is
// copied out before that.
//
// A field without a row (hidden by the program, or never on the form) keeps the profile's
// current value in what is saved: hiding a field never blocks a save nor wipes the value.
#pragma once

#include "Controllers/ProfileEdit/ProfileEditAnalyticsEvent.h"
#include "Models/ProfileField.h"
#include "Models/ProfileModel.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableView.h"

#include <QPointer>
#include <QUrl>

#include <set>

#include <functional>
#include <optional>
#include <vector>

namespace ferrolin {

class ProfileEditSettingTableViewCell;
class SessionCache;

/// What the form may know of its screen.
class ProfileEditViewProtocol {
public:
    virtual ~ProfileEditViewProtocol() = default;
    virtual ui::TableView* tableView() const = 0;
};

struct ProfileTableViewSection {
    std::optional<QString> title;
    std::vector<QPointer<ProfileEditSettingTableViewCell>> cells;
    std::optional<QString> footerDescription;
};

class ProfileEditViewModel : public ui::TableViewDataSource {
public:
    struct Constants {
        static constexpr QSizeF avatarImageSize{180, 180};
        static constexpr double sectionHeaderHeight = 36;
    };
    /// Whether the private-profile switch now differs from the profile.
    struct PrivacyState {
        std::optional<bool> changedTo; ///< none: not changed
        bool operator==(const PrivacyState&) const = default;
    };

    /// Reads the hidden fields of `session`'s program when the form is first built (the shared
    /// session when none is given).
    explicit ProfileEditViewModel(ProfileModel profileModel, SessionCache* session = nullptr);
    ~ProfileEditViewModel() override;
    ProfileEditViewModel(const ProfileEditViewModel&) = delete;
    ProfileEditViewModel& operator=(const ProfileEditViewModel&) = delete;

    const ProfileModel& profileModel() const { return profileModel_; }
    const QString& title() const { return title_; }
    const std::optional<QUrl>& avatarUrl() const { return avatarUrl_; }
    const QString& saveErrorMessage() const { return saveErrorMessage_; }
    ProfileEditViewProtocol* view() const { return view_; }
    void setView(ProfileEditViewProtocol* view) { view_ = view; }

    /// Built on first read and kept: a later change of the program does not touch an open form.
    const std::vector<ProfileTableViewSection>& sections();

    /// The row at `indexPath`, which now records that position.
    ProfileEditSettingTableViewCell* cell(const ui::IndexPath& indexPath);
    /// The first row of `field`, or none.
    ProfileEditSettingTableViewCell* cell(ProfileField field);
    /// The text of a text row (an emptied field gives ""); none for a date row or no row.
    std::optional<QString> textValue(ProfileField field);
    /// The day of a date row (none when its text is empty) at midnight UTC.
    std::optional<QDateTime> dateValue(ProfileField field);
    /// Whether a switch row is on.
    std::optional<bool> boolValue(ProfileField field);
    /// The next row after `indexPath` that can take the keyboard, or none.
    std::optional<ui::IndexPath> nextIndexPath(const ui::IndexPath& indexPath);
    /// A new profile from the form.
    ProfileModel updatedProfileModel();
    PrivacyState privacyState();
    std::optional<ProfileEditAnalyticsEvent> privacySuccessEvent();
    std::optional<ProfileEditAnalyticsEvent>
    privacyErrorEvent(const std::optional<ZRAPIError>& error);
    /// Shrinks `image` into `avatarImageSize` off the main thread; `completion` gets the result on
    /// the main thread.
    static void resizeAvatar(const ui::Image& image,
                             const std::function<void(const ui::Image&)>& completion);

    // The table's data source.
    int numberOfSections(ui::TableView*) override;
    int numberOfRowsInSection(ui::TableView*, int section) override;
    ui::TableViewCell* cellForRowAt(ui::TableView*, const ui::IndexPath& indexPath) override;
    QString titleForHeaderInSection(ui::TableView*, int section) override;
    const SessionCache& session() const { return session_; }

private:
    void buildSections();

    const ProfileModel profileModel_;
    SessionCache& session_;
    const QString title_;
    const std::optional<QUrl> avatarUrl_;
    const QString saveErrorMessage_;
    ProfileEditViewProtocol* view_ = nullptr;
    std::optional<std::vector<ProfileTableViewSection>> sections_;
};

} // namespace ferrolin
