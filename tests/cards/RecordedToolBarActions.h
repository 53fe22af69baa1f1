// The screen's side of the tool-bar actions in the card tests: it records the taps reported.
#pragma once

#include "Models/ZRFeedContentItem.h"
#include "Views/ToolBarActionsController.h"

#include <QString>
#include <memory>
#include <vector>

namespace cardfixtures {

class RecordedToolBarActions : public ferrolin::ToolBarActionsController {
public:
    using Item = std::shared_ptr<ferrolin::ZRFeedContentItem>;
    void likeTapped(ui::Button& button, const Item& item) override {
        likeButton = &button;
        record(u"like"_qs, item);
    }
    void likesListTapped(const Item& item) override { record(u"likes list"_qs, item); }
    void commentTapped(const Item& item) override { record(u"comment"_qs, item); }
    void shareTapped(const Item& item) override { record(u"share"_qs, item); }
    void bookmarkTapped(const Item& item) override { record(u"bookmark"_qs, item); }
    void menuTapped(const Item& item) override { record(u"menu"_qs, item); }

    /// Each reported tap as "<action> <item id>".
    std::vector<QString> taps;
    ui::Button* likeButton = nullptr;

private:
    void record(const QString& action, const Item& item) {
        taps.push_back(action + u' ' + QString::number(item->Id));
    }
};

} // namespace cardfixtures
