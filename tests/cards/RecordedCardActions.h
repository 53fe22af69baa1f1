// The screen's side of the card actions in the card tests: it records what the cards report.
#pragma once

#include "Controllers/CardActionsController.h"
#include "Models/ZRFeedContentItem.h"

#include <memory>
#include <utility>
#include <vector>

namespace cardfixtures {

/// The screen's side of the card actions: what the cards reported.
class RecordedCardActions : public ferrolin::CardActionsController {
public:
    void contentCardTapped(const std::shared_ptr<ferrolin::ZRFeedContentItem>& item) override {
        opened.push_back(item->Id);
    }
    void setItemExpanded(const std::shared_ptr<ferrolin::ZRFeedContentItem>& item,
                         bool expanded) override {
        expansions.emplace_back(item->Id, expanded);
    }
    void questionCardSaveTapped(ferrolin::ZRFeedQuestionCard&, ferrolin::ZRButton&) override {}
    void avatarTapped(const std::shared_ptr<ferrolin::ZRFeedContentItem>& item) override {
        avatars.push_back(item->Id);
    }
    void updateRowLayout() override {}

    std::vector<qint64> opened;
    std::vector<qint64> avatars;
    std::vector<std::pair<qint64, bool>> expansions;
};

} // namespace cardfixtures
