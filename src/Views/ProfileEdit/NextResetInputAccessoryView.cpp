/*
 * Fills a toolbar once, at construction, with a leading button, a stretching gap and Done.
 */
#include "Views/ProfileEdit/NextResetInputAccessoryView.h"

#include "Extensions/V330.h"
#include "Extensions/V331.h"

namespace ferrolin {

NextResetInputAccessoryView::NextResetInputAccessoryView(Action nextAction, Action resetAction,
                                                         Action doneAction)
    : ui::Toolbar(QRectF(0, 0, 0, Constants::height)) {
    using Item = ui::BarButtonItem;
    // The choice is made before `nextAction` is moved from, and only the chosen action is moved
    // into a button; a reset action given beside it is dropped.
    std::shared_ptr<Item> leading =
        nextAction
            ? std::make_shared<Item>(V330::profileEditNextButtonTitle(), Item::Style::Plain,
                                     std::move(nextAction))
            : std::make_shared<Item>(u"Reset"_qs, Item::Style::Plain, std::move(resetAction));
    auto done =
        std::make_shared<Item>(V331::genericButtonDone(), Item::Style::Done, std::move(doneAction));
    // The flexible space takes up the spare width and so pushes Done to the far end.
    setItems({leading, Item::flexibleSpace(), done});
}

} // namespace ferrolin
