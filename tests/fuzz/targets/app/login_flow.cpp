// The sign-in flow as the service describes it: the first input byte says whether it answers
// the program's sign-in or a password reset (whose answer may lack the canvas, which the client
// then adds empty), the rest is the answer's JSON. The flow is decoded, and for every stage the
// models of its screen are built as the login screens build them (the e-mail form, the
// single-sign-on option, the guest access and the terms), then the canvas's options bar. Each
// login option leads to the stage its code names, or to none.
#include "Models/ZRLoginFlow.h"
#include "Modules/Login/Views/Email/LoginEmailViewModel.h"
#include "Modules/Login/Views/GuestAccessView/GuestAccessViewModel.h"
#include "Modules/Login/Views/LoginOptions/LoginOptionsBarModel.h"
#include "Modules/Login/Views/LoginOptions/LoginSSOViewModel.h"
#include "Modules/Login/Views/TermsTextViewModel.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QJsonDocument>

using namespace ferrolin;

namespace {

void buildScreenModels(const ZRLoginFlowModel& stage) {
    const ui::Color primary = ui::Color::black();
    const ui::Color secondary = ui::Color::white(1);
    if (const std::optional<LoginEmailViewModel> form =
            LoginEmailViewModel::make(stage, primary, secondary)) {
        fuzz::check(form->isRegistrationStage == stage.hasStage(ZRLoginFlowStage::register_),
                    "only the registration stage has the registration form");
        TermsTextViewModel::make(form->termsText, primary);
    }
    if (const std::optional<LoginSSOViewModel> sso =
            LoginSSOViewModel::make(stage, primary, secondary))
        TermsTextViewModel::make(sso->termsText, primary);
    TermsTextViewModel::make(stage.footer, primary);
    GuestAccessViewModel(stage, primary);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepareGui();
    if (size < 1)
        return 0;
    const QJsonDocument document = QJsonDocument::fromJson(fuzz::bytes(data + 1, size - 1));
    if (!document.isObject())
        return 0;
    QJsonObject json = document.object();
    const bool passwordReset = data[0] % 2 == 1;
    if (passwordReset && !json.contains(u"canvas"_qs))
        json.insert(u"canvas"_qs, QJsonObject());
    const std::shared_ptr<ZRLoginFlow> flow = ZRLoginFlow::fromJSON(json);
    if (!flow)
        return 0;
    for (const auto& [code, stage] : flow->stages) {
        fuzz::check(stage && stage->code == code && stage->canvas == flow->canvas,
                    "each stage is stored under its code with the flow's canvas");
        buildScreenModels(*stage);
    }
    for (const std::shared_ptr<ZRLoginOptionPill>& pill : flow->canvas->pills) {
        const std::shared_ptr<const ZRLoginFlowModel> destination = pill->destination.lock();
        const auto stored = flow->stages.find(pill->destinationCode);
        fuzz::check(destination == (stored == flow->stages.end() ? nullptr : stored->second),
                    "a login option leads to the stage its code names");
    }
    const LoginOptionsBarModel options(flow->canvas->pills);
    fuzz::check(options.isHidden == options.options.empty(), "the bar hides exactly when empty");
    fuzz::check(options.isHidden || (options.selectedIndex >= 0 &&
                                     size_t(options.selectedIndex) < options.options.size()),
                "the bar starts on one of its options");
    flow->defaultStageModel();
    return 0;
}
