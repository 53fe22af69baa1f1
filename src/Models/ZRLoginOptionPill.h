// One login option of a sign-in flow's options bar: a server-described button that may be the
// option shown first and that leads to the stage its destination code names.
#pragma once

#include "Models/ZRButtonModel.h"

#include <memory>

namespace ferrolin {

class ZRLoginFlowModel;

class ZRLoginOptionPill : public ZRButtonModel {
public:
    explicit ZRLoginOptionPill(const QJsonObject& json);

    /// The options bar starts on the first pill that says so.
    bool isDefault = false;
    /// The stage under the pill's destination code, linked by the flow; held weakly because the
    /// flow owns its stages.
    std::weak_ptr<const ZRLoginFlowModel> destination;
};

} // namespace ferrolin
