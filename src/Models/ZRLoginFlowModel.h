// One stage of a sign-in flow: one screen's texts, inputs and buttons, stored under its code,
// with the flow's shared canvas.
#pragma once

#include "Models/ZRButtonModel.h"
#include "Models/ZRLoginCanvas.h"
#include "Models/ZRLoginFlowInput.h"
#include "Models/ZRLoginFlowStage.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace ferrolin {

class ZRLoginFlowModel {
public:
    ZRLoginFlowModel(std::shared_ptr<const ZRLoginCanvas> canvas, const QJsonObject& json);

    bool hasStage(ZRLoginFlowStage other) const { return stage == other; }

    /// "" when absent.
    QString code;
    ZRLoginFlowStage stage = ZRLoginFlowStage::undefined;
    std::shared_ptr<const ZRLoginCanvas> canvas;
    /// Empty when any element is not text.
    QStringList canvasElements;
    std::vector<ZRLoginFlowInput> inputs;
    std::vector<ZRButtonModel> buttons;
    /// Percent-decoded; absent when missing or malformed.
    std::optional<QString> header;
    std::optional<QString> description;
    bool displayHelpText = false;
    std::optional<QString> footer;
};

} // namespace ferrolin
