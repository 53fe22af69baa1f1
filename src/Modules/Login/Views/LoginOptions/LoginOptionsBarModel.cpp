/*
 * Filters the pills down to those with a usable destination, keeping their order, then derives
 * visibility and the first selection from what is left.
 */
#include "Modules/Login/Views/LoginOptions/LoginOptionsBarModel.h"

#include "Models/ZRLoginFlowModel.h"

namespace ferrolin {

LoginOptionsBarModel::LoginOptionsBarModel(
    const std::vector<std::shared_ptr<ZRLoginOptionPill>>& pills) {
    for (const std::shared_ptr<ZRLoginOptionPill>& pill : pills) {
        // The destination is held weakly; a pill whose stage is gone is left out.
        const std::shared_ptr<const ZRLoginFlowModel> destination = pill->destination.lock();
        if (destination && (destination->hasStage(ZRLoginFlowStage::signIn) ||
                            destination->hasStage(ZRLoginFlowStage::ssoLogin)))
            options.push_back(pill);
    }
    isHidden = options.empty();
    // The index counts within options, not pills: if the first pill is dropped and the second is
    // the default, selectedIndex is 0.
    for (size_t index = 0; index < options.size(); ++index) {
        if (options[index]->isDefault) {
            selectedIndex = int(index);
            break;
        }
    }
}

} // namespace ferrolin
