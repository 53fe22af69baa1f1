/*
 * Builds a sign-in flow from JSON and answers lookups of its stages. The canvas comes first
 * because each stage is given a pointer to it, then the stages, and last the links from login
 * options to stages.
 */
#include "Models/ZRLoginFlow.h"

#include "Models/JSONMapping.h"

#include <QJsonArray>

namespace ferrolin {

std::shared_ptr<ZRLoginFlow> ZRLoginFlow::fromJSON(const QJsonObject& json) {
    const std::optional<QJsonObject> canvasJson = JSONMapping::object(json, u"canvas"_qs);
    if (!canvasJson)
        return nullptr;
    auto canvas = std::make_shared<ZRLoginCanvas>(*canvasJson);
    std::shared_ptr<ZRLoginFlow> flow(new ZRLoginFlow(canvas));
    for (const QJsonObject& stage :
         JSONMapping::objectArray(json, u"flow"_qs).value_or(std::vector<QJsonObject>())) {
        auto model = std::make_shared<const ZRLoginFlowModel>(canvas, stage);
        // A stage sent without a code is stored under "".
        flow->stages[model->code] = model;
    }
    // Linking waits until the map is complete: an option may name any stage, and a stage replaced
    // by a later one of the same code would leave the weak link expired. An unknown code leaves
    // the destination empty.
    for (const std::shared_ptr<ZRLoginOptionPill>& pill : canvas->pills) {
        const auto destination = flow->stages.find(pill->destinationCode);
        if (destination != flow->stages.end())
            pill->destination = destination->second;
    }
    return flow;
}

std::shared_ptr<const ZRLoginFlowModel> ZRLoginFlow::defaultStageModel() const {
    const auto found = stages.find(u"default"_qs);
    return found == stages.end() ? nullptr : found->second;
}

std::shared_ptr<const ZRLoginFlowModel> ZRLoginFlow::stageModel(ZRLoginFlowStage stage) const {
    // The map is ordered by code, so among several models of one stage the one with the lowest
    // code wins, not the first one sent.
    for (const auto& [code, model] : stages) {
        if (model->hasStage(stage))
            return model;
    }
    return nullptr;
}

} // namespace ferrolin
