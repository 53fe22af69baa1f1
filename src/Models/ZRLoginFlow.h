// A sign-in procedure as the service describes it: a canvas that every stage shares and the
// stages by code. The same shape serves the sign-in flow of a program and the program
// discovery flow.
#pragma once

#include "Models/ZRLoginCanvas.h"
#include "Models/ZRLoginFlowModel.h"
#include "Models/ZRLoginFlowStage.h"

#include <QJsonObject>
#include <QString>

#include <map>
#include <memory>

namespace ferrolin {

class ZRLoginFlow {
public:
    /// The flow of a JSON object, or null without a "canvas" object. Stages come from the
    /// objects of "flow", stored by code (a later stage replaces an earlier one of the same
    /// code); each login option is then linked to the stage its destination code names.
    static std::shared_ptr<ZRLoginFlow> fromJSON(const QJsonObject& json);

    /// The stage stored under "default".
    std::shared_ptr<const ZRLoginFlowModel> defaultStageModel() const;
    /// A stage model of `stage`, if any.
    std::shared_ptr<const ZRLoginFlowModel> stageModel(ZRLoginFlowStage stage) const;

    std::shared_ptr<const ZRLoginCanvas> canvas;
    std::map<QString, std::shared_ptr<const ZRLoginFlowModel>> stages;

private:
    explicit ZRLoginFlow(std::shared_ptr<const ZRLoginCanvas> canvas) : canvas(std::move(canvas)) {}
};

} // namespace ferrolin
