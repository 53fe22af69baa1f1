/*
 * Builds the error's message once, as stored UTF-8 bytes, so what() can return a pointer that
 * lasts as long as the error object.
 */
#include "Models/ModelError.h"

namespace ferrolin {

// Members are initialised in declaration order, so whatText_ must stay declared after expected_
// and received_: it reads the members because the parameters have been moved from.
ModelError::ModelError(Kind kind, QString expected, QString received)
    : kind_(kind), expected_(std::move(expected)), received_(std::move(received)),
      whatText_((u"invalidDecodableType(expected: "_qs + expected_ + u", received: "_qs +
                 received_ + u")"_qs)
                    .toUtf8()) {}

ModelError ModelError::invalidDecodableType(const QString& expected, const QString& received) {
    return ModelError(Kind::invalidDecodableType, expected, received);
}

} // namespace ferrolin
