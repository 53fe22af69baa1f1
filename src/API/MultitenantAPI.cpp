/*
 * Sends the request that a button describes, with the member's inputs and the screen's measures as
 * parameters. The button supplies both method and endpoint; lacking either, the call fails at once
 * and nothing is sent.
 */
#include "API/MultitenantAPI.h"

#include "API/ProgramsAPI.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

net::RequestParameters MultitenantAPI::parameters(const std::optional<Inputs>& inputs) {
    net::RequestParameters result;
    // Without inputs the iterator is a default one that must not be compared, so the condition
    // tests the inputs first.
    for (auto input = inputs ? inputs->cbegin() : Inputs::const_iterator();
         inputs && input != inputs->cend(); ++input) {
        // Inputs under these two keys are dropped in favour of the device's values: email and
        // width=1 become email, resolution and the native width.
        if (input.key() != u"resolution"_qs && input.key() != u"width"_qs)
            result.append(input.key(), input.value());
    }
    result.append(u"resolution"_qs, ProgramsAPI::resolution());
    result.append(u"width"_qs, QString::number(ui::Screen::current().nativeWidth));
    return result;
}

void MultitenantAPI::perform(const ZRButtonModel& button, const std::optional<Inputs>& inputs,
                             ZRAPIClientProtocol::Success success,
                             ZRAPIClientProtocol::Failure failure) {
    if (!button.endpoint || !button.method) {
        failure(ZRAPIError::incorrectRequestError());
        return;
    }
    client_->perform(*button.method, *button.endpoint,
                     ZRAPIClientProtocol::Parameters(parameters(inputs)), std::move(success),
                     std::move(failure));
}

} // namespace ferrolin
