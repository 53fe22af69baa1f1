/*
 * Runs the share extension's root controller inside a window until the wanted screen is on top.
 * Both pages first put the shared session cache into the state they need, since the extension
 * starts from it, and then hand over a link and a test for the expected top controller. The run
 * loop turns until that test holds, for at most 10 seconds.
 */
#include "SharePages.h"

#include "SeededOrganisation.h"

#include "Lib/SessionCache.h"
#include "Models/ProfileModel.h"
#include "Models/ProgramMembership.h"
#include "Modules/Submission/SubmissionViewController.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "ShareExtension/RootViewController.h"
#include "platform/extension/ItemProvider.h"
#include "platform/foundation/RunLoop.h"
#include "platform/objectdb/Configuration.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Window.h"

#include <QJsonArray>

namespace sharepages {
namespace {

using namespace ferrolin;

/// The extension's entry screen in `window`, started with `link` shared, once `shown` holds of
/// what is on top. Its store is the shared container's: the sheet's own store comes back after.
void runExtension(ui::Window& window, const QString& link,
                  const std::function<bool(ui::ViewController*)>& shown) {
    const objectdb::Configuration sheetStore = objectdb::Configuration::defaultConfiguration();
    auto root = std::make_shared<share::RootViewController>();
    // The link is wrapped as one attachment of one extension item, and the context is set before
    // the window takes the controller.
    root->setExtensionContext(std::make_shared<extension::ExtensionContext>(
        std::vector{extension::ExtensionItem{std::vector{extension::ItemProvider::withItem(
            QString::fromLatin1(extension::ItemProvider::urlTypeIdentifier), QUrl(link))}}}));
    window.setRootViewController(root);
    foundation::RunLoop::runUntil(
        [&] {
            // Layout runs before each check. The router is tested for null first, because the top
            // controller can only be asked for through it.
            window.layoutIfNeeded();
            return root->applicationRouter() &&
                   shown(root->applicationRouter()->topMostVisibleViewController());
        },
        10000);
    objectdb::Configuration::setDefaultConfiguration(sheetStore);
}

} // namespace

void composerWithPreview(ui::Window& window) {
    SessionCache& session = SessionCache::sharedInstance();
    session.setSessionId(u"screens"_qs);
    session.setProgram(screens::SeededOrganisation::program(101));
    session.setProgramMembership(ProgramMembership::fromJSON(
        screens::SeededOrganisation::json(u"api/v2/program_memberships.json"_qs)
            .value(u"program_memberships"_qs)
            .toArray()
            .first()
            .toObject()));
    session.setProfile(
        ProfileModel::fromJSON(screens::SeededOrganisation::json(u"api/v2/profiles/5.json"_qs)));
    // Called for its side effects: it caches the preview's pictures and registers the service's
    // answer to preview requests, both before the extension starts.
    screens::SeededOrganisation::linkPreview();
    runExtension(window, u"https://northwind.example/depot"_qs, [](ui::ViewController* top) {
        auto* composer = dynamic_cast<SubmissionViewController*>(top);
        // Being on top is not enough: the composer's content view must also be unhidden.
        return composer && !composer->contentView()->isHidden();
    });
}

void signInAlert(ui::Window& window) {
    // Clears what an earlier page left in the shared session.
    SessionCache::sharedInstance().resetCache();
    runExtension(window, u"https://northwind.example/depot"_qs, [](ui::ViewController* top) {
        auto* alert = dynamic_cast<ui::AlertController*>(top);
        // An alert that is still being presented does not count, so the wait goes on until its
        // presentation has ended.
        return alert && !alert->isBeingPresented();
    });
}

} // namespace sharepages
