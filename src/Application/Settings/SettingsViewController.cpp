/*
 * Runs the settings screen from a table of row models that carry their own actions. The three
 * basic sections are built on first use, and loading the view adds the rows that the program, the
 * membership and the device allow. The table methods then read that table by index, and a tap or a
 * switch change runs the row's action. Actions show alerts or web pages, hand mails over, or go
 * through the router, and most of them track an event. Session data is read again when an action
 * needs it, while the set of rows stays as it was at loading.
 */
#include "Application/Settings/SettingsViewController.h"

#include "API/APIClientV1.h"
#include "Application/ApplicationController.h"
#include "Application/BiometricSensor.h"
#include "Application/Settings/DataPrivacyRequestMail.h"
#include "Application/Settings/SettingsNotificationCell.h"
#include "Application/Settings/SettingsSwitchCell.h"
#include "Application/ZRLogoutAction.h"
#include "Application/ZRMailAction.h"
#include "Controllers/WebPages/ModalWebViewController.h"
#include "Extensions/BoundToContext.h"
#include "Extensions/Localizable.h"
#include "Extensions/V282.h"
#include "Extensions/V331.h"
#include "Extensions/V341.h"
#include "Extensions/V342.h"
#include "Extensions/V350.h"
#include "Lib/FeedbackInfo.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Modules/Login/ZRPoliciesFetcher.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

using Type = SettingsCellType;

// Gathers the calls that reach the device and the app, so that the screen can run with others in
// their place. The register and logout entries are tested before use; the other three are called
// directly, so a Device passed in must supply them.
SettingsViewController::Device SettingsViewController::appDevice() {
    return {&BiometricSensor::isAvailable, &currentBiometricType,
            [] { return ApplicationController::shared().isRegisteredForRemoteNotifications(); },
            [] { ApplicationController::shared().registerForPushNotifications(); },
            [] { ZRLogoutAction::logout(LogoutReason::userAction); }};
}

// Each null argument falls back on its own: a missing fetcher is created on the shared API client,
// and a missing session becomes the shared one.
SettingsViewController::SettingsViewController(std::shared_ptr<ZRPoliciesFetcher> policiesFetcher,
                                               SessionCache* session, Device device)
    : policiesFetcher_(policiesFetcher
                           ? std::move(policiesFetcher)
                           : std::make_shared<ZRPoliciesFetcher>(APIClientV1::shared())),
      session_(session ? *session : SessionCache::sharedInstance()), device_(std::move(device)) {}

// The observer exists only once the view has loaded, so a screen destroyed before that has nothing
// to remove.
SettingsViewController::~SettingsViewController() {
    if (foregroundObserver_)
        ui::Application::shared().removeObserver(*foregroundObserver_);
}

template <typename Body>
std::function<void(SettingsCell*)> SettingsViewController::action(Body body) {
    // The rows live in the screen: an action never outlives it.
    return [this, body](SettingsCell* cell) { body(cell); };
}

// Builds the basic rows once and returns the same table afterwards, so the app name in the About
// row is the one known at the first call. The sections hold 1, 3 and 1 rows at first. The add
// methods address sections 0 and 2 by index, so reordering the sections here means changing them
// as well.
const std::vector<std::vector<SettingsCellModel>>& SettingsViewController::allCells() {
    if (!allCells_) {
        const QString appName = session_.appName().value_or(QString());
        allCells_ = std::vector<std::vector<SettingsCellModel>>{
            {{Type::push, Localizable::settingsNotificationLabel(),
              action([this](SettingsCell*) { showPushNotificationsAlert(); })}},
            {{Type::defaultType, Localizable::settingsAboutLabel(appName),
              action([this](SettingsCell* cell) {
                  // The alert reuses the row's text as its title, so without a cell or a text
                  // there is nothing to show and no event is tracked.
                  if (cell && !cell->settingsLabel()->text().isEmpty())
                      showAbout(cell->settingsLabel()->text());
              })},
             {Type::defaultType, Localizable::settingsPrivacyLabel(), action([this](SettingsCell*) {
                  showPolicy(PolicyType::privacy);
                  track(AnalyticsEvent::privacyPolicyTap);
              })},
             {Type::defaultType, Localizable::settingsServiceLabel(), action([this](SettingsCell*) {
                  showPolicy(PolicyType::terms);
                  track(AnalyticsEvent::tosTap);
              })}},
            {{Type::defaultType, Localizable::settingsSignOutLabel(),
              action([this](SettingsCell*) { signOut(); })}},
        };
    }
    return *allCells_;
}

// Without a membership the answer is false, so a caller that must have a member has to check for
// one itself.
bool SettingsViewController::isGuest() const {
    const std::optional<ProgramMembership>& membership = session_.programMembership();
    return membership && membership->status == UserStatus::guest;
}

// Puts the switch row above the push row. It needs a sensor, a program that enables biometrics and
// a member who is not a guest. Calling it twice would insert the row twice.
void SettingsViewController::addBiometricCellIfNeeded() {
    const std::optional<Program>& program = session_.program();
    if (!device_.hasBiometricSensor() || !program || !program->biometricAuthEnabled || isGuest())
        return;
    const std::optional<BiometricType> type = device_.biometricType();
    // The sensor can be available while its type is unknown; the row then uses the general word
    // instead of the type's name.
    const QString name = type ? rawValue(*type) : u"Biometrics"_qs;
    // Called for its effect: it makes sure the table exists before the optional is dereferenced.
    allCells();
    (*allCells_)[0].insert((*allCells_)[0].begin(),
                           {Type::biometric, V341::settingsBiometricsUseBiometrics(name),
                            action([this](SettingsCell* cell) { biometricSwitchChanged(cell); })});
}

// Stricter than the other optional rows: the membership must exist and be active, so a missing
// membership hides this row, whereas isGuest() would let it pass. The row goes to the end of the
// first section, after push.
void SettingsViewController::addEmailPreferencesCellIfNeeded() {
    const std::optional<Program>& program = session_.program();
    const std::optional<ProgramMembership>& membership = session_.programMembership();
    if (!program || !program->emailPreferenceUrl || !membership ||
        membership->status != UserStatus::active)
        return;
    allCells();
    (*allCells_)[0].push_back({Type::defaultType, V350::settingsEmailPreferences(),
                               action([this](SettingsCell*) { showEmailPreferences(); })});
}

// A missing membership does not hide these rows, because isGuest() is false then and the request
// mail fills the gaps with placeholders.
void SettingsViewController::addDataPrivacyCellsIfNeeded() {
    const std::optional<Program>& program = session_.program();
    if (!program || !program->gdprEnabled || isGuest())
        return;
    allCells();
    auto& section = (*allCells_)[2];
    // Inserting both at the front keeps sign-out last: the section reads export, erase, sign out.
    section.insert(section.begin(),
                   {{Type::defaultType, V342::settingsExportData(),
                     action([this](SettingsCell*) { sendExportDataRequest(); })},
                    {Type::defaultType, V342::settingsEraseData(),
                     action([this](SettingsCell*) { confirmEraseDataRequest(); })}});
}

void SettingsViewController::loadView() {
    setView(new ui::View(QRectF(QPointF(), ui::Screen::current().size)));
}

// Completes the rows before the table gets its data source, so the first counts it asks for
// already include the optional ones. The add methods do not look for existing rows and rely on
// this running once per screen.
void SettingsViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    auto done = std::make_shared<ui::BarButtonItem>(V331::genericButtonDone(),
                                                    ui::BarButtonItem::Style::Done,
                                                    boundTo(this, [this] { didTapDone(); }));
    // Done closes the screen, as Escape does.
    done->setRespondsToEscape(true);
    navigationItem().setRightBarButtonItem(done);
    setTitle(V282::settingsTitle());
    addBiometricCellIfNeeded();
    addEmailPreferencesCellIfNeeded();
    addDataPrivacyCellsIfNeeded();

    tableView_ = new ui::TableView(QRectF(), ui::TableView::Style::Grouped);
    view()->addSubview(tableView_);
    tableView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    ui::LayoutConstraint::activate({
        tableView_->leftAnchor().constraintEqualTo(view()->leftAnchor()),
        tableView_->rightAnchor().constraintEqualTo(view()->rightAnchor()),
        tableView_->topAnchor().constraintEqualTo(view()->topAnchor()),
        tableView_->bottomAnchor().constraintEqualTo(view()->bottomAnchor()),
    });
    // Each identifier that cellForRowAt can ask for needs its class registered here, before the
    // table requests cells.
    tableView_->registerClass<SettingsCell>();
    tableView_->registerClass<SettingsSwitchCell>();
    tableView_->registerClass<SettingsNotificationCell>();
    // shared_from_this() requires the screen to be owned by a shared_ptr already; a screen created
    // on the stack or with a bare new could not load its view.
    const auto self = std::static_pointer_cast<SettingsViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    // Coming back from elsewhere on the desktop refreshes the push row; observed once for the
    // screen's life however often it appears.
    foregroundObserver_ = ui::Application::shared().addObserver(
        ui::Application::willEnterForegroundNotification,
        boundTo(this, [this](const QString&, const QVariantMap&) {
            setAsRegisteredForRemoteNotificationSettings();
        }));
}

// The bar carries the title and the Done button, so it is brought back in case the screen before
// had hidden it.
void SettingsViewController::viewWillAppear(bool animated) {
    if (ui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
    ui::ViewController::viewWillAppear(animated);
}

void SettingsViewController::didTapDone() {
    dismiss(true);
}

int SettingsViewController::numberOfSections(ui::TableView*) {
    return int(allCells().size());
}

// A section outside the table counts as empty instead of indexing past the end.
int SettingsViewController::numberOfRowsInSection(ui::TableView*, int section) {
    return section >= 0 && section < int(allCells().size()) ? int(allCells()[section].size()) : 0;
}

// Picks the cell class from the row type, then fills in everything that depends on the row, since
// a dequeued cell may still show another one. The index path is used unchecked and must lie within
// the counts reported above.
ui::TableViewCell* SettingsViewController::cellForRowAt(ui::TableView* table,
                                                        const ui::IndexPath& indexPath) {
    const SettingsCellModel& model = allCells()[indexPath.section][indexPath.row()];
    const QString identifier =
        model.type == Type::push        ? ui::reuseIdentifier<SettingsNotificationCell>()
        : model.type == Type::biometric ? ui::reuseIdentifier<SettingsSwitchCell>()
                                        : ui::reuseIdentifier<SettingsCell>();
    auto* cell = qobject_cast<SettingsCell*>(table->dequeueReusableCell(identifier, indexPath));
    cell->settingsLabel()->setText(model.text);
    if (auto* switchCell = qobject_cast<SettingsSwitchCell*>(cell)) {
        // The action is copied into the callback, so the cell keeps no reference into the row
        // table. Setting it on each pass also replaces the action of the row shown before.
        switchCell->switchUpdated = [action = model.action](SettingsSwitchCell* changed) {
            action(changed);
        };
        switchCell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
        if (model.type == Type::biometric)
            updateBiometricSwitch(switchCell);
    }
    // The state is asked for each time the cell is filled, so a push row scrolled back into view
    // is up to date.
    if (auto* push = qobject_cast<SettingsNotificationCell*>(cell))
        push->updateIndicator(device_.notificationsAuthorized());
    return cell;
}

// Runs the action of a tapped row, passing the cell because About reads its text. When the table
// has no cell for the row, nothing happens.
void SettingsViewController::didSelectRowAt(ui::TableView* table, const ui::IndexPath& indexPath) {
    auto* cell = qobject_cast<SettingsCell*>(table->cellForRow(indexPath));
    if (!cell)
        return;
    table->deselectRow(indexPath, true);
    // A switch row acts only through its switch.
    if (qobject_cast<SettingsSwitchCell*>(cell))
        return;
    allCells()[indexPath.section][indexPath.row()].action(cell);
}

// The session is the source of truth for the switch: it is on only if the current program's id is
// among those with biometrics configured, and off without a program. Setting it from code does not
// report a change, so this cannot trigger biometricSwitchChanged() again.
void SettingsViewController::updateBiometricSwitch(SettingsSwitchCell* cell) {
    const std::optional<Program>& program = session_.program();
    cell->settingsSwitch()->setOn(
        program && session_.programIdsWithBiometricsConfigured().contains(program->programId),
        false);
}

// The switch has already moved when this runs, but the setting has not changed yet; the router's
// destination does that work. For example, if a member turns it on and then cancels, the program's
// id is still not in the session and the completion sets the switch back to off.
void SettingsViewController::biometricSwitchChanged(SettingsCell* cell) {
    auto* switchCell = qobject_cast<SettingsSwitchCell*>(cell);
    if (!switchCell)
        return;
    using Key = ApplicationRouterContextKey;
    // The reported result is ignored on purpose of simplicity in favour of the session's state,
    // which covers success and failure alike. The callback is bound to the cell because it writes
    // to that cell's switch.
    const std::function<void(bool)> completion =
        boundTo(switchCell, [this, switchCell](bool) { updateBiometricSwitch(switchCell); });
    const ApplicationRouterTypedContext context{{Key::completion, completion},
                                                {Key::triggeredFromSettings, true}};
    // Read once before navigating: the completion may reset the switch, and the destination and
    // the tracked event must both reflect what the member chose.
    const bool on = switchCell->settingsSwitch()->isOn();
    if (const auto router = applicationRouter())
        router->navigate(on ? ApplicationRouterDestination::enableBiometrics
                            : ApplicationRouterDestination::disableBiometrics,
                         context, false);
    track(on ? AnalyticsEvent::biometricOnTap : AnalyticsEvent::biometricOffTap);
}

// Registration is requested as soon as the alert is presented; it does not wait for the OK button,
// which has no handler and only closes the alert.
void SettingsViewController::showPushNotificationsAlert() {
    auto alert = std::make_shared<ui::AlertController>(Localizable::pushNotificationAlertTitle(),
                                                       Localizable::pushNotificationAlertMessage(),
                                                       ui::AlertController::Style::Alert);
    alert->addAction(std::make_shared<ui::AlertAction>(Localizable::pushNotificationAlertOk(),
                                                       ui::AlertAction::Style::Default));
    present(alert, true);
    if (device_.registerForPushNotifications)
        device_.registerForPushNotifications();
}

void SettingsViewController::showAbout(const QString& title) {
    auto alert = std::make_shared<ui::AlertController>(title, FeedbackInfo::buildVersion(),
                                                       ui::AlertController::Style::Alert);
    alert->addAction(std::make_shared<ui::AlertAction>(Localizable::settingsAboutTitle(),
                                                       ui::AlertAction::Style::Default));
    present(alert, true);
    track(AnalyticsEvent::aboutTap);
}

// Works in two passes. With no policies stored, it fetches them for the current program, stores
// them and calls itself with the same type; the second pass finds them and presents the page.
// Later taps on either policy row reuse the stored answer without a request.
void SettingsViewController::showPolicy(PolicyType type) {
    if (policiesModel_) {
        const bool terms = type == PolicyType::terms;
        const std::optional<QString>& html =
            terms ? policiesModel_->termsHtml : policiesModel_->privacyHtml;
        const std::optional<QUrl>& url =
            terms ? policiesModel_->termsUrl : policiesModel_->privacyUrl;
        std::shared_ptr<ModalWebViewController> page;
        // Supplied HTML wins over a URL. With neither, no page opens, and because the policies are
        // already stored, no further fetch is made.
        if (html)
            page = std::make_shared<ModalWebViewController>(*html);
        else if (url)
            page = std::make_shared<ModalWebViewController>(*url);
        if (!page)
            return;
        page->setModalPresentationStyle(ui::ModalPresentationStyle::OverFullScreen);
        present(page, true);
        return;
    }
    const std::optional<Program>& program = session_.program();
    if (!program)
        return;
    // The answer can arrive after the screen is closed, so the callback holds a guarded pointer,
    // and policies that come too late are dropped. An error needs no screen, as its alert is shown
    // by the shared controller.
    policiesFetcher_->fetchPolicies(
        QString::number(program->programId), [screen = QPointer<SettingsViewController>(this),
                                              type](const ZRPoliciesFetcher::Result& result) {
            if (const auto* policies = std::get_if<PoliciesModel>(&result)) {
                if (screen) {
                    screen->policiesModel_ = *policies;
                    screen->showPolicy(type);
                }
            } else if (const auto* error = std::get_if<ZRAPIError>(&result)) {
                // A cancelled request is not a failure the member needs to hear about, so it stays
                // silent.
                if (error->code() != ZRAPIError::cancelledCode)
                    ZRStatusAlertController::shared().showFloatingAlert(error->title());
            }
        });
}

// The URL is checked again on the tap, because the session may have changed since the row was
// added.
void SettingsViewController::showEmailPreferences() {
    const std::optional<Program>& program = session_.program();
    if (!program || !program->emailPreferenceUrl)
        return;
    auto page = std::make_shared<ModalWebViewController>(*program->emailPreferenceUrl);
    page->setModalPresentationStyle(ui::ModalPresentationStyle::OverFullScreen);
    present(page, true);
}

// Tracks the tap at once, then exactly one further event if the screen still exists: success after
// the member confirms, or cancel.
void SettingsViewController::signOut() {
    track(AnalyticsEvent::signOutTap);
    const QPointer<SettingsViewController> screen(this);
    ZRLogoutAction::confirmLogout(
        this,
        [screen] {
            if (!screen)
                return;
            // The sign-out takes this screen down: what is needed after it is taken first.
            const auto logout = screen->device_.logout;
            // Built before the logout, because it needs the screen's members; after the logout
            // only local copies are used. The event itself is sent last, once the logout call has
            // returned.
            const QJsonObject properties =
                screen->trackingProperties(AnalyticsEvent::signOutSuccess);
            if (logout)
                logout();
            ZRAnalytics::shared()->track(AnalyticsEvent(AnalyticsEvent::signOutSuccess).name(),
                                         properties);
        },
        [screen] {
            if (screen)
                screen->track(AnalyticsEvent::signOutCancel);
        });
}

// The mail is made from the session at the moment of the request, so it carries the current
// member's data rather than what was known when the rows were built.
void SettingsViewController::sendDataRequest(bool erase) {
    const DataPrivacyRequestMail mail = DataPrivacyRequestMail::make(
        erase ? DataPrivacyRequestMail::Kind::eraseData : DataPrivacyRequestMail::Kind::exportData,
        session_);
    ZRMailAction::send(mail.recipients, mail.subject, mail.body);
}

void SettingsViewController::sendExportDataRequest() {
    sendDataRequest(false);
}

void SettingsViewController::sendEraseDataRequest() {
    sendDataRequest(true);
}

// Erasing asks first, while an export request goes straight to the mail. Only the OK button
// carries a handler, so cancelling sends nothing.
void SettingsViewController::confirmEraseDataRequest() {
    auto alert = std::make_shared<ui::AlertController>(Localizable::logoutPrompt(),
                                                       V342::settingsEraseDataAlertText(),
                                                       ui::AlertController::Style::Alert);
    alert->addAction(std::make_shared<ui::AlertAction>(
        Localizable::genericAlertOk(), ui::AlertAction::Style::Default,
        boundTo(this, [this] { sendEraseDataRequest(); })));
    alert->addAction(std::make_shared<ui::AlertAction>(Localizable::genericAlertCancel(),
                                                       ui::AlertAction::Style::Cancel));
    present(alert, true);
}

// Updates the push cell in place instead of reloading the table. If the row is scrolled out of
// view, nothing is done here, since cellForRowAt reads the state when the row returns. The search
// stops at the first match because the table has a single push row.
void SettingsViewController::setAsRegisteredForRemoteNotificationSettings() {
    if (!tableView_)
        return;
    for (ui::TableViewCell* cell : tableView_->visibleCells())
        if (auto* push = qobject_cast<SettingsNotificationCell*>(cell)) {
            push->updateIndicator(device_.notificationsAuthorized());
            return;
        }
}

// Adds the biometry only to the two biometric switch events: a face sensor gives "face", any other
// known type gives "touch", and an unknown type leaves "context" out. A sign-out event therefore
// carries just the location.
QJsonObject SettingsViewController::trackingProperties(const AnalyticsEvent& event) const {
    QJsonObject properties{{u"location"_qs, QString::fromLatin1(Constants::location)}};
    const bool biometric = event.value() == AnalyticsEvent::biometricOnTap ||
                           event.value() == AnalyticsEvent::biometricOffTap;
    if (biometric) {
        if (const std::optional<BiometricType> type = device_.biometricType())
            properties.insert(u"context"_qs,
                              *type == BiometricType::face ? u"face"_qs : u"touch"_qs);
    }
    return properties;
}

void SettingsViewController::track(const AnalyticsEvent& event) const {
    ZRAnalytics::shared()->track(event.name(), trackingProperties(event));
}

} // namespace ferrolin
