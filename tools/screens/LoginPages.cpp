/*
 * Shows the login module on a chosen stage of a flow read from the fixtures. Most pages go through
 * showLoginStage, which fills the module with program, splash pictures and flow, puts it in the
 * window and only then asks for the stage; some then change the module or its current screen
 * further. The email confirmation page builds its own controller and changes the shared
 * application state and spinner, which it puts back when the window is destroyed.
 */
#include "LoginPages.h"
#include "SeededOrganisation.h"

#include "Models/Program.h"
#include "Modules/Login/ZRLoginEmailConfirmationViewController.h"
#include "Modules/Login/ZRLoginLandingScreenController.h"
#include "Modules/Login/ZRLoginModuleController.h"
#include "Views/ZRSpinner.h"
#include "platform/ui/Application.h"
#include "platform/ui/SegmentedControl.h"

#include <QJsonObject>

namespace loginpages {

namespace {

using screens::SeededOrganisation;

ferrolin::Program seededProgram() {
    return SeededOrganisation::program(101);
}

/// The login module of program 101 on the stage `code` of the seeded flow, without fetching.
ferrolin::ZRLoginModuleController*
showLoginStage(ui::Window& window, const QString& code,
               const QString& flowFile = u"api/v1/authentications/flow-101.json"_qs) {
    const ferrolin::Program program = seededProgram();
    auto module = std::make_shared<ferrolin::ZRLoginModuleController>(nullptr, program, QString());
    // Turned off before the window takes the module, since the fetch would start when the view
    // appears.
    module->fetchFlowOnViewAppear = false;
    // The organisation's splash, as a single-organisation start downloads it.
    module->programSplashImage = SeededOrganisation::picture(program.wallpaperImageUrl->toString());
    module->programSplashBlurredImage =
        SeededOrganisation::picture(program.blurredWallpaperImageUrl->toString());
    QJsonObject flow = SeededOrganisation::json(flowFile);
    // A flow file without a canvas gets an empty one, so that the parser finds the key in either
    // case.
    if (!flow.contains(u"canvas"_qs))
        flow.insert(u"canvas"_qs, QJsonObject());
    module->flow = ferrolin::ZRLoginFlow::fromJSON(flow);
    window.setRootViewController(module);
    // Comes last: the stage is looked up in the flow set above and shown in a module that is
    // already in the window.
    module->showStage(code);
    // The window's root keeps the module alive after the local pointer is gone, so the caller may
    // use the result only while the module stays the root.
    return module.get();
}

} // namespace

void landingEmail(ui::Window& window) {
    showLoginStage(window, u"default"_qs);
}

void landingSingleSignOn(ui::Window& window) {
    ferrolin::ZRLoginModuleController* module = showLoginStage(window, u"default"_qs);
    auto* landing = dynamic_cast<ferrolin::ZRLoginLandingScreenController*>(
        module->currentScreenController.get());
    // Index 1 is the second segment. The handler is called by hand after the selection is set, so
    // it runs with the new segment in place.
    landing->loginOptionsBar()->segmentedControl()->setSelectedSegmentIndex(1);
    landing->loginOptionsChanged();
}

void registration(ui::Window& window) {
    showLoginStage(window, u"register"_qs);
}

void forgotPassword(ui::Window& window) {
    showLoginStage(window, u"forgot"_qs);
}

void confirmationNotice(ui::Window& window) {
    ferrolin::ZRLoginModuleController* module = showLoginStage(window, u"default"_qs);
    // The address is set before stage "13" is shown, so that the notice is built with it in place.
    module->email = u"new@northwind.example"_qs;
    module->showStage(u"13"_qs);
}

// Uses the same stage code as the landing page; the other flow file is what makes its default
// stage a different screen.
void newPassword(ui::Window& window) {
    showLoginStage(window, u"default"_qs, u"api/v1/authentications/reset-flow-101.json"_qs);
}

void emailConfirmation(ui::Window& window) {
    // In the background the screen waits for the app to become active before it confirms, so
    // the page shows it waiting; the app is active again once the page is taken down.
    ui::Application::shared().setApplicationState(ui::Application::State::Background);
    // The signal comes from the QObject destructor, when the window's own part is already gone, so
    // this handler and the one below touch only shared objects and not the window.
    QObject::connect(&window, &QObject::destroyed, [] {
        ui::Application::shared().setApplicationState(ui::Application::State::Active);
    });
    window.setRootViewController(std::make_shared<ferrolin::ZRLoginEmailConfirmationViewController>(
        QUrl(SeededOrganisation::baseUrl() + u"/r/northwind/confirm-token-101"_qs), seededProgram(),
        nullptr));
    // The spinner is shared by the whole process, so without the dismissal below it would stay up
    // over the pages that follow.
    ferrolin::ZRSpinner::sharedInstance().show();
    QObject::connect(&window, &QObject::destroyed,
                     [] { ferrolin::ZRSpinner::sharedInstance().dismiss(); });
}

} // namespace loginpages
