#include "ProfileEditPages.h"

#include "ProfileScreenPages.h"
#include "SeededOrganisation.h"

#include "Application/Settings/SettingsViewController.h"
#include "Controllers/ProfileEdit/ProfileEditViewController.h"
#include "Views/ProfileEdit/ProfileEditDateTableViewCell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>

namespace profileeditpages {
namespace {

using namespace ferrolin;

void settle(ui::Window& window) {
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
    window.layoutIfNeeded();
}

/// The edit form of the seeded member, shown as the router presents it.
ProfileEditViewController* showEditForm(ui::Window& window, const QString& storeName) {
    profilescreenpages::signInAsSeededMember(storeName);
    QJsonObject json = screens::SeededOrganisation::json(u"api/v2/profiles/5.json"_qs);
    screens::SeededOrganisation::cachePictures(json);
    auto screen = ProfileEditViewController::make(*ProfileModel::fromJSON(json), {});
    window.setRootViewController(std::make_shared<ui::NavigationController>(screen));
    settle(window);
    return screen.get();
}

} // namespace

void editForm(ui::Window& window) {
    showEditForm(window, u"profile-edit"_qs);
}

void editingDate(ui::Window& window) {
    ProfileEditViewController* screen = showEditForm(window, u"profile-edit-date"_qs);
    ProfileEditSettingTableViewCell* birthday = screen->viewModel()->cell(ProfileField::birthdate);
    birthday->becomeFirstResponder();
    settle(window);
    // The form ends above the picker: the row being edited is scrolled into what is left.
    screen->tableView()->scrollToRow(*birthday->indexPath(), ui::TableView::ScrollPosition::Bottom,
                                     false);
    settle(window);
}

void settings(ui::Window& window) {
    profilescreenpages::signInAsSeededMember(u"settings"_qs);
    SettingsViewController::Device device = SettingsViewController::appDevice();
    // The sheet shows the rows of a device with a fingerprint reader and notifications on.
    device.hasBiometricSensor = [] { return true; };
    device.biometricType = [] { return std::optional(BiometricType::touch); };
    device.notificationsAuthorized = [] { return true; };
    auto screen = std::make_shared<SettingsViewController>(nullptr, nullptr, device);
    window.setRootViewController(std::make_shared<ui::NavigationController>(screen));
    settle(window);
}

} // namespace profileeditpages
