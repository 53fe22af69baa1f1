// Runs the server-described sign-in flow of one program: fetches the flow, shows one stage at a
// time as a child screen (landing, input or notification), animates between stages, submits a
// stage's buttons and hands a new session to the router's signed-in destination.
//
// The screens reach it as their parent view controller. The flow is fetched when the module
// first appears, and again only by a restart (a password-reset link) or the member's Retry; a
// restart while the app is in the background waits for the next activation, once. At most one
// flow request is under way. A fetch that brings no usable flow (a failure, an answer that is no
// flow or has no starting stage) shows its error: with Retry when the module is the first
// screen, otherwise as a toast on the way back to the root, where the member chooses again.
#pragma once

#include "Models/Program.h"
#include "Models/ZRAPIError.h"
#include "Models/ZRLoginFlow.h"
#include "Modules/Login/AuthenticationsAPI.h"
#include "Modules/Login/ZRLoginAPI.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"

#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace ferrolin {

class ZRLoginModuleController : public ui::ViewController {
    Q_OBJECT
public:
    using ErrorCallback = std::function<void(const ZRAPIError& error)>;

    ZRLoginModuleController(std::shared_ptr<ApplicationRouterProtocol> applicationRouter,
                            Program program, QString resetPasswordToken);
    ~ZRLoginModuleController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool prefersStatusBarHidden() const override { return statusBarHidden; }

    // What the screens call.
    /// Shows the stage stored under `code`; an unknown code or an unsupported stage ends in the
    /// generic error and the root.
    void showStage(const QString& code);
    /// The stage a navigation button's destination code names.
    void navigate(const ZRButtonModel& button);
    void showDefaultStage();
    /// The starting stage again, or out of the module on the starting stage.
    void back();
    /// The error toast (nothing for a cancelled request), then the root.
    void handleError(const std::optional<ZRAPIError>& error);
    bool isNetworkReachable() const;
    /// Clears the typed values and fetches the flow (the reset flow with a token); while a fetch
    /// is under way, fetches once more after it instead.
    void fetchFlow();
    /// A new program and reset token: the flow again from its default stage.
    void restart(const QString& resetPasswordToken, const Program& program);
    /// Sends the current stage's `button` with the typed values; `onError` receives an error
    /// that names no stage.
    void submit(const ZRButtonModel& button, ErrorCallback onError);
    void trackSuccess(const ZRLoginFlowModel& stageModel);
    void openSingleSignOn(const QUrl& url);
    /// Writes the two splash images to the branding files; the outcome is only logged.
    void storeProgramLoginAssets();

    /// The parameters of a submission. A password is never put into a URL: a GET leaves it out.
    net::RequestParameters submissionParameters(const QString& method) const;

    std::shared_ptr<ZRLoginFlow> flow;
    ZRLoginAPI flowAPI;
    AuthenticationsAPI authenitcationsAPI;
    std::shared_ptr<const ZRLoginFlowModel> currentFlowModel;
    std::shared_ptr<ui::ViewController> currentScreenController;
    bool fetchFlowOnViewAppear = true;
    bool statusBarHidden = true;
    QString startingCode = QStringLiteral("default");
    QString email;
    QString password;
    QString resetPasswordToken;
    std::shared_ptr<ApplicationRouterProtocol> applicationRouter;
    Program program;
    ui::Color programPrimaryColor;
    ui::Color programSecondaryColor;
    std::optional<ui::Image> programSplashImage;
    std::optional<ui::Image> programSplashBlurredImage;

private:
    void firstLoad();
    void downloadImage(const std::optional<QUrl>& url,
                       std::function<void(std::optional<ui::Image>)> completion);
    void addBackgroundImage();
    std::shared_ptr<ui::ViewController>
    makeScreen(const std::shared_ptr<const ZRLoginFlowModel>& model);
    void animateStageChange(const std::shared_ptr<ui::ViewController>& old,
                            const std::shared_ptr<ui::ViewController>& screen,
                            const ZRLoginFlowModel& model);
    void flowFetched(const AuthenticationsAPI::FlowResult& result, bool hadToken);
    void flowFetchFailed(const std::optional<ZRAPIError>& error, bool hadToken);
    /// Whether nothing lies under the module that the member could go back to.
    bool isFirstScreen() const;
    /// Shows the stage stored under `code`; false, showing nothing, when there is no such stage
    /// or no screen for it.
    bool presentStage(const QString& code);
    void answerReceived(const ZRLoginAPI::Outcome& outcome,
                        const std::shared_ptr<const ZRLoginFlowModel>& submitted,
                        const ErrorCallback& onError);
    void stopObservingActivation();
    // Static: the sign-in completion may have released the controller when they run.
    static void trackStageSuccess(const ZRLoginFlowModel& stageModel);
    static void storeLoginAssets(const std::optional<ui::Image>& splash,
                                 const std::optional<ui::Image>& blurred);

    std::optional<foundation::NotificationCenter::ObserverToken> activationObserver_;
    bool flowRequestInFlight_ = false;
    bool flowRequestAgain_ = false;
    QNetworkAccessManager* downloads_ = nullptr;
};

} // namespace ferrolin
