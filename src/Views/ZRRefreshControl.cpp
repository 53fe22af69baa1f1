#include "Views/ZRRefreshControl.h"

#include "Extensions/Localizable.h"
#include "platform/ui/Font.h"

#include <QPointer>

namespace ferrolin {

ZRRefreshControl::ZRRefreshControl(std::function<void()> refreshFunction,
                                   MainQueueScheduler scheduler)
    : refreshFunction_(std::move(refreshFunction)), scheduler_(std::move(scheduler)) {
    setTintColor(ui::Color::white(2.0 / 3.0));
    ui::TextAttributes attributes;
    attributes.font = ui::Font::system(14, ui::Font::Weight::Regular);
    attributes.foregroundColor = ui::Color::white(0.5);
    setAttributedTitle(ui::AttributedString(Localizable::feedRefreshTitle(), attributes));
    addAction(ui::ControlEvent::ValueChanged, [this] { refreshPulled(); });
}

void ZRRefreshControl::refreshPulled() {
    if (refreshFunction_)
        refreshFunction_();
    QPointer<ZRRefreshControl> self(this);
    scheduler_(endRefreshingDelay, [self] {
        if (self && self->isRefreshing())
            self->endRefreshing();
    });
}

} // namespace ferrolin
