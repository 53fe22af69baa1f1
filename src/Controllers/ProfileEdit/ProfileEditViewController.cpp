/*
 * Shows the profile edit form and sees an edit through to its end. The view model supplies the
 * rows and the profile to save, the screen adds the avatar header, footers and bar buttons, and
 * the controller saves. Done locks both buttons and starts a save; the outcome comes back through
 * profileSaved, which dismisses, or profileSaveFailed, which unlocks them for another try. A
 * picked photo is resized into the avatar header, where the next save reads it. The make function
 * links the controller back to the screen, so a screen built without it hears no outcome unless
 * its creator sets that delegate.
 */
#include "Controllers/ProfileEdit/ProfileEditViewController.h"

#include "Controllers/MediaPicker/MediaAccessPermissionsController.h"
#include "Controllers/MediaPicker/SubmissionPhotosViewController.h"

#include "API/APIClientV2.h"
#include "API/ProfileAPI.h"
#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/Localizable.h"
#include "Extensions/V331.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Views/KeyboardLayoutConstraint.h"
#include "Views/ZRStatusBarAlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

namespace {

// Used for both the footer view's frame and the height reported to the table, so the two agree.
constexpr double footerHeight = 44;

} // namespace

ProfileEditViewController::ProfileEditViewController(
    std::shared_ptr<ProfileEditViewModel> viewModel,
    std::shared_ptr<ProfileEditController> controller,
    const std::weak_ptr<ProfileEditViewControllerDelegate>& delegate)
    : viewModel_(std::move(viewModel)), delegate_(delegate), controller_(std::move(controller)) {
    viewModel_->setView(this);
}

std::shared_ptr<ProfileEditViewController>
ProfileEditViewController::make(const ProfileModel& profileModel,
                                const std::weak_ptr<ProfileEditViewControllerDelegate>& delegate,
                                const std::shared_ptr<ProfileAPI>& profiles) {
    auto controller = profiles ? std::make_shared<ProfileEditController>(profiles)
                               : ProfileEditController::make();
    auto screen = std::make_shared<ProfileEditViewController>(
        std::make_shared<ProfileEditViewModel>(profileModel), controller, delegate);
    // Set here and not in the constructor, where no shared_ptr owns the screen yet. The controller
    // holds it weakly, so the two do not keep each other alive.
    controller->setDelegate(screen);
    return screen;
}

// Casts to the screen's own type and lets the result convert to T, so T can be this class or one
// of its bases. A shared_ptr must already own the screen when this runs.
template <typename T> std::shared_ptr<T> ProfileEditViewController::self() {
    return std::static_pointer_cast<ProfileEditViewController>(shared_from_this());
}

void ProfileEditViewController::loadView() {
    setView(new ui::View(QRectF(QPointF(), ui::Screen::current().size)));
}

void ProfileEditViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    setupNavigationItems();
    setTitle(viewModel_->title());
    view()->setBackgroundColor(ui::Color::rgb255(239, 239, 244));
    tableView_ = new ui::TableView(QRectF(), ui::TableView::Style::Grouped);
    // A drag on the form puts the keyboard (or a date row's picker) away.
    tableView_->setKeyboardDismissMode(ui::ScrollView::KeyboardDismissMode::OnDrag);
    tableView_->setRowHeight(ui::TableView::automaticDimension);
    tableView_->setEstimatedRowHeight(ProfileEditSettingTableViewCell::Constants::rowHeight);
    view()->addSubview(tableView_);
    // Without this the view's autoresizing mask would add constraints of its own that conflict
    // with those below.
    tableView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    ui::LayoutConstraint::activate({
        tableView_->leftAnchor().constraintEqualTo(view()->leftAnchor()),
        tableView_->topAnchor().constraintEqualTo(view()->topAnchor()),
        tableView_->rightAnchor().constraintEqualTo(view()->rightAnchor()),
        // While the keyboard shows, the form ends above it.
        std::make_shared<KeyboardLayoutConstraint>(
            tableView_->bottomAnchor(), ui::LayoutRelation::Equal, view()->bottomAnchor(), 1, 0),
    });
    // The form keeps its rows for its life: a row that scrolls out waits under this
    // identifier and is never made or handed out by the table itself.
    tableView_->registerCellFactory(
        QString::fromLatin1(ProfileEditSettingTableViewCell::Constants::keptRowIdentifier),
        [] { return nullptr; });
    // The avatar header is kept the same way, so its factory makes nothing either.
    tableView_->registerHeaderFooterFactory(
        QString::fromLatin1(ProfileAvatarHeaderView::Constants::keptIdentifier),
        [] { return nullptr; });
    // The view model answers for the rows, the screen for headers, footers and what happens as a
    // row appears.
    tableView_->setDataSource(viewModel_);
    tableView_->setDelegate(self<ProfileEditViewController>());
}

void ProfileEditViewController::setupNavigationItems() {
    using Item = ui::BarButtonItem;
    cancelButton_ = std::make_shared<Item>(Localizable::genericAlertCancel(), Item::Style::Plain,
                                           boundTo(this, [this] { cancelButtonTapped(); }));
    doneButton_ = std::make_shared<Item>(V331::genericButtonDone(), Item::Style::Done,
                                         boundTo(this, [this] { doneButtonTapped(); }));
    cancelButton_->setRespondsToEscape(true);
    navigationItem().setLeftBarButtonItem(cancelButton_);
    navigationItem().setRightBarButtonItem(doneButton_);
}

// Makes the avatar header on first use and returns that same view afterwards. The table, a picked
// photo and a save all come through here, so a picked picture is not lost when the header scrolls
// out, and a save works even if the table has not asked for the header yet.
ProfileAvatarHeaderView* ProfileEditViewController::avatarHeaderView() {
    if (!avatarHeaderView_) {
        avatarHeaderView_ =
            new ProfileAvatarHeaderView(viewModel_->avatarUrl(), self<ProfileEditViewController>());
        // The table shows and hides it with the first section; the screen keeps it.
        avatarHeaderView_->setParent(view());
        // It already belongs to the screen's view but has no place in the table yet, so it stays
        // hidden until the table shows it.
        avatarHeaderView_->setHidden(true);
    }
    return avatarHeaderView_;
}

// doneButtonTapped locks the buttons and profileSaveFailed unlocks them. After a successful save
// they stay locked while the screen is dismissed.
void ProfileEditViewController::setSaving(bool saving) {
    cancelButton_->setEnabled(!saving);
    doneButton_->setEnabled(!saving);
    // The bar draws the items as they are when set.
    navigationItem().setLeftBarButtonItem(cancelButton_);
    navigationItem().setRightBarButtonItem(doneButton_);
}

void ProfileEditViewController::cancelButtonTapped() {
    // A cancel that still arrives during a save is ignored, so the screen is not dismissed before
    // the outcome is known.
    if (!cancelButton_->isEnabled())
        return;
    if (const auto owner = delegate())
        owner->profileEditDidCancel(*this);
    dismiss(true);
}

void ProfileEditViewController::doneButtonTapped() {
    if (!doneButton_->isEnabled())
        return;
    // Locking comes before the save starts, so a second tap cannot start another one; the
    // controller itself does not stop overlapping saves.
    setSaving(true);
    controller_->saveProfile(viewModel_->updatedProfileModel(),
                             avatarHeaderView()->changedAvatarImage());
}

// The owner hears of the saved profile before the dismissal begins, while the screen it is handed
// is still up.
void ProfileEditViewController::profileSaved(const ProfileModel& profile, ProfileEditController&) {
    if (const auto owner = delegate())
        owner->profileEditDidSave(profile, *this);
    track(viewModel_->privacySuccessEvent());
    dismiss(true);
}

void ProfileEditViewController::profileSaveFailed(const ProfileModel& profile,
                                                  const std::optional<ZRAPIError>& error,
                                                  ProfileEditController&) {
    // A failure that did not come from the service, such as a picture that could not be encoded,
    // has no title, so the view model's general message shows.
    showError(error ? error->title() : viewModel_->saveErrorMessage());
    // Nothing is dismissed here: the form stays and Done works again.
    setSaving(false);
    track(viewModel_->privacyErrorEvent(error));
    if (const auto owner = delegate())
        owner->profileEditDidFail(profile, error, *this);
}

// The first error builds the banner; later ones change its text and show it again, so banners do
// not pile up.
void ProfileEditViewController::showError(const QString& message) {
    if (!errorBanner_)
        errorBanner_ =
            new ZRStatusBarAlertView(message, ui::Font::system(12, ui::Font::Weight::Medium),
                                     ColorPalette::errorRed, nullptr, 20);
    else
        errorBanner_->label()->setText(message);
    errorBanner_->show(0.4, 2.0);
}

// Return moves the focus to the next field or, on the last one, puts the keyboard away. Every path
// returns false, as the move is handled here.
bool ProfileEditViewController::textFieldShouldReturn(ui::TextField* textField) {
    ui::View* content = textField ? textField->superview() : nullptr;
    // The walk up is field, content view, row. If a row nests its field differently, the cast
    // gives null and Return does nothing.
    auto* cell =
        content ? qobject_cast<ProfileEditSettingTableViewCell*>(content->superview()) : nullptr;
    if (!cell || !cell->indexPath())
        return false;
    const std::optional<ui::IndexPath> next = viewModel_->nextIndexPath(*cell->indexPath());
    if (!next) {
        textField->resignFirstResponder();
        return false;
    }
    // The view model is asked for the row, not the table, because the form keeps its rows even
    // when they are scrolled out.
    ProfileEditSettingTableViewCell* nextCell = viewModel_->cell(*next);
    tableView_->scrollToRow(*next, ui::TableView::ScrollPosition::None, true);
    if (nextCell)
        nextCell->becomeFirstResponder();
    return false;
}

void ProfileEditViewController::avatarHeaderViewDidTapUpload(ProfileAvatarHeaderView*) {
    // The answer about photo access may come after the screen is gone; the guarded pointer is null
    // by then and no picker opens.
    QPointer<ProfileEditViewController> self = this;
    MediaAccessPermissionsController::checkPermission(
        MediaSource::photoLibrary, this,
        [self] {
            if (!self)
                return;
            // The avatar picker: photos only, cropped square, in a navigation bar of its own.
            auto picker =
                std::make_shared<SubmissionPhotosViewController>(&self->viewModel_->session());
            picker->setCropAspectRatio(CropAspectRatioPreset::square);
            picker->setDelegate(
                std::static_pointer_cast<ProfileEditViewController>(self->shared_from_this()));
            self->present(std::make_shared<ui::NavigationController>(picker), true);
        },
        &viewModel_->session());
}

void ProfileEditViewController::didSelectPhoto(const std::optional<ui::Image>& photo,
                                               const std::optional<QString>&,
                                               SubmissionPhotosViewController&) {
    didSelectPhoto(photo);
}

void ProfileEditViewController::didSelectPhoto(const std::optional<ui::Image>& photo) {
    // Without a photo the current avatar stays and no loading state starts.
    if (!photo)
        return;
    // This comes before the resize because the smaller picture arrives later, through the
    // callback; the original is never set as the avatar.
    avatarHeaderView()->startLoading();
    ProfileEditViewModel::resizeAvatar(*photo, boundTo(this, [this](const ui::Image& resized) {
        avatarHeaderView()->setAvatar(resized);
    }));
}

ui::View* ProfileEditViewController::viewForHeaderInSection(ui::TableView*, int section) {
    return section == 0 ? avatarHeaderView() : nullptr;
}

// Sections after the first have no header view but still get sectionHeaderHeight, which leaves a
// gap above their rows.
std::optional<double> ProfileEditViewController::heightForHeaderInSection(ui::TableView*,
                                                                          int section) {
    return section == 0 ? ProfileAvatarHeaderView::Constants::height
                        : ProfileEditViewModel::Constants::sectionHeaderHeight;
}

// Builds a new footer on each call. A section number out of range, or a section without a
// description, gets none.
ui::View* ProfileEditViewController::viewForFooterInSection(ui::TableView*, int section) {
    const auto& sections = viewModel_->sections();
    if (section < 0 || section >= int(sections.size()) || !sections[section].footerDescription)
        return nullptr;
    auto* footer = new ui::View(QRectF(0, 0, 0, footerHeight));
    auto* label = new ui::Label();
    label->setText(*sections[section].footerDescription);
    label->setFont(ui::Font::system(13));
    label->setTextColor(ui::Color::white(0.43));
    // Zero lifts the line limit, so the text wraps within the footer's width less 15 at each side:
    // a footer 320 wide leaves 290 for the label.
    label->setNumberOfLines(0);
    footer->addSubview(label);
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    ui::LayoutConstraint::activate({
        label->leftAnchor().constraintEqualTo(footer->leftAnchor(), 15),
        label->rightAnchor().constraintEqualTo(footer->rightAnchor(), -15),
        label->topAnchor().constraintEqualTo(footer->topAnchor(), 6),
    });
    return footer;
}

std::optional<double> ProfileEditViewController::heightForFooterInSection(ui::TableView*,
                                                                          int section) {
    const auto& sections = viewModel_->sections();
    // The same test as in viewForFooterInSection, so height and view agree: 44 with a description,
    // otherwise 0.
    const bool hasFooter =
        section >= 0 && section < int(sections.size()) && sections[section].footerDescription;
    return hasFooter ? footerHeight : 0;
}

void ProfileEditViewController::willDisplay(ui::TableView*, ui::TableViewCell* cell,
                                            const ui::IndexPath&) {
    // Text rows get the screen as their delegate just before they show, which is how Return
    // reaches textFieldShouldReturn. Other rows fail the cast and are left alone.
    if (auto* text = qobject_cast<ProfileEditTextFieldTableViewCell*>(cell))
        text->setDelegate(self<ProfileEditViewController>());
}

// The id is that of the view model's profile, so a failed save, which returns no stored profile,
// can be tracked too.
QJsonObject ProfileEditViewController::trackingProperties(const AnalyticsEvent& event) const {
    return event.properties(viewModel_->profileModel().userId);
}

// The view model may have no event to report for a save; then nothing is sent.
void ProfileEditViewController::track(const std::optional<AnalyticsEvent>& event) const {
    if (event)
        ZRAnalytics::shared()->track(event->name(), trackingProperties(*event));
}

} // namespace ferrolin
