// The base of the screens that show one stage of the program discovery flow: the stage, the
// chooser's controller (which the screen keeps alive) and a copy of the texts the member typed
// so far, by input name.
#pragma once

#include "Models/ZRLoginFlowModel.h"
#include "platform/ui/ViewController.h"

#include <QMap>
#include <QString>

#include <memory>

namespace ferrolin {

class MultitenantController;

class MultitenantStageViewController : public ui::ViewController {
    Q_OBJECT
public:
    MultitenantStageViewController(std::shared_ptr<const ZRLoginFlowModel> flow,
                                   std::shared_ptr<MultitenantController> controller,
                                   QMap<QString, QString> inputsCache)
        : flow_(std::move(flow)), controller_(std::move(controller)),
          inputsCache_(std::move(inputsCache)) {}

    const std::shared_ptr<const ZRLoginFlowModel>& flow() const { return flow_; }
    void setFlow(std::shared_ptr<const ZRLoginFlowModel> flow) { flow_ = std::move(flow); }
    const std::shared_ptr<MultitenantController>& controller() const { return controller_; }
    const QMap<QString, QString>& inputsCache() const { return inputsCache_; }

private:
    std::shared_ptr<const ZRLoginFlowModel> flow_;
    const std::shared_ptr<MultitenantController> controller_;
    const QMap<QString, QString> inputsCache_;
};

} // namespace ferrolin
