// A small outlined button of fixed size (130 x 37 points) that shows one service button: its
// title is the model's text, set again whenever the model changes, also through a `ZRButton`.
#pragma once

#include "Views/ZRButton.h"

namespace ferrolin {

class ZRLoginFlowButtonView : public ZRButton {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double width = 130;
        static constexpr double height = 37;
    };

    ZRLoginFlowButtonView();

    void setModel(std::shared_ptr<const ZRButtonModel> model) override;

private:
    void applyModel();
};

} // namespace ferrolin
