/*
 * Builds the model's button from a payload, filling `endpoint` and `endpointMethod` from the
 * payload's destination URL and method, not from its members named `endpoint` and `method`.
 */
#include "Models/Button.h"

#include "Models/ButtonCodable.h"

namespace ferrolin {

Button Button::fromPayload(const ButtonCodable& payload) {
    return Button{payload.buttonText(), payload.destinationCode, payload.destinationUrl,
                  payload.destinationMethod, payload.type};
}

} // namespace ferrolin
