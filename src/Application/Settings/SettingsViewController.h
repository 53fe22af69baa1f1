// The member's settings for the current program ("Settings"), presented from the organisation
// menu in a navigation controller of its own and closed with Done. Three sections of rows: the
// biometric unlock switch, push notifications and e-mail preferences; about, privacy policy and
// terms of service; the requests to export or erase personal data, and sign out. Which of the
// conditional rows show is decided once, when the screen loads, from the session and the
// device; the policies are fetched on the first tap and kept.
#pragma once

#include "Application/Settings/SettingsAnalyticsEvent.h"
#include "Application/Settings/SettingsCellModel.h"
#include "Lib/Trackable.h"
#include "Modules/Biometric/BiometricType.h"
#include "Modules/Login/PoliciesModel.h"
#include "Modules/Login/PolicyType.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "platform/ui/Application.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ferrolin {

class SessionCache;
class SettingsSwitchCell;
class ZRPoliciesFetcher;

class SettingsViewController : public ui::ViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public Trackable<SettingsAnalyticsEvent> {
    Q_OBJECT
public:
    using AnalyticsEvent = SettingsAnalyticsEvent;
    struct Constants {
        static constexpr double cellHeight = 44.0;
        /// The gap above each group of rows.
        static constexpr double sectionSpacing = 24.0;
        static constexpr const char* location = "organization_menu";
    };
    /// What the screen asks of the desktop; the app's own answers by default.
    struct Device {
        std::function<bool()> hasBiometricSensor;
        std::function<std::optional<BiometricType>()> biometricType;
        std::function<bool()> notificationsAuthorized;
        std::function<void()> registerForPushNotifications;
        /// Signs the member out for their own asking.
        std::function<void()> logout;
    };
    static Device appDevice();

    /// Over the shared session and the shared "/api/v1" client by default.
    explicit SettingsViewController(std::shared_ptr<ZRPoliciesFetcher> policiesFetcher = nullptr,
                                    SessionCache* session = nullptr, Device device = appDevice());
    ~SettingsViewController() override;

    std::shared_ptr<ApplicationRouterProtocol> applicationRouter() const {
        return applicationRouter_.lock();
    }
    void setApplicationRouter(const std::shared_ptr<ApplicationRouterProtocol>& router) {
        applicationRouter_ = router;
    }
    ui::TableView* tableView() const { return tableView_; }
    const std::vector<std::vector<SettingsCellModel>>& allCells();
    const std::optional<PoliciesModel>& policiesModel() const { return policiesModel_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void didTapDone();
    void showAbout(const QString& title);
    void showPushNotificationsAlert();
    void showEmailPreferences();
    void showPolicy(PolicyType type);
    void signOut();
    void sendExportDataRequest();
    void confirmEraseDataRequest();
    void sendEraseDataRequest();
    void biometricSwitchChanged(SettingsCell* cell);
    void updateBiometricSwitch(SettingsSwitchCell* cell);
    /// Refreshes the push row's indicator (when the app comes back to the front).
    void setAsRegisteredForRemoteNotificationSettings();

    int numberOfSections(ui::TableView*) override;
    int numberOfRowsInSection(ui::TableView*, int section) override;
    ui::TableViewCell* cellForRowAt(ui::TableView*, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAt(ui::TableView*, const ui::IndexPath&) override {
        return Constants::cellHeight;
    }
    std::optional<double> heightForHeaderInSection(ui::TableView*, int) override {
        return Constants::sectionSpacing;
    }
    void didSelectRowAt(ui::TableView*, const ui::IndexPath& indexPath) override;

    QJsonObject trackingProperties(const AnalyticsEvent& event) const override;

private:
    void addBiometricCellIfNeeded();
    void addEmailPreferencesCellIfNeeded();
    void addDataPrivacyCellsIfNeeded();
    bool isGuest() const;
    void track(const AnalyticsEvent& event) const;
    void sendDataRequest(bool erase);
    template <typename Body> std::function<void(SettingsCell*)> action(Body body);

    std::shared_ptr<ZRPoliciesFetcher> policiesFetcher_;
    SessionCache& session_;
    Device device_;
    std::weak_ptr<ApplicationRouterProtocol> applicationRouter_;
    QPointer<ui::TableView> tableView_;
    std::optional<PoliciesModel> policiesModel_;
    std::optional<std::vector<std::vector<SettingsCellModel>>> allCells_;
    std::optional<ui::Application::ObserverToken> foregroundObserver_;
};

} // namespace ferrolin
