// The set-up that the card tests share: the test service with its picture routes, a
// phone-wide window holding one card of the class under test, and the recorded card actions.
#pragma once

#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "tests/cards/RecordedCardActions.h"
#include "tests/support/ImageRoutes.h"
#include "tests/support/TemporaryContainer.h"
#include "tools/test-service/TestService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace cardfixtures {

template <typename Card> class CardTest : public testsupport::ContainerTest {
protected:
    explicit CardTest(const QString& reuseIdentifier)
        : card(new Card(ui::TableViewCell::Style::Default, reuseIdentifier)) {}

    void SetUp() override {
        ASSERT_GT(service.start(0), 0);
        testsupport::serveImageFixtures(service);
        window.addSubview(card);
        card->setCardActionsController(actions);
    }

    /// A JSON string of the URL of the service's picture `name`.
    std::string imageUrl(const char* name) const {
        return "\"" + service.baseUrl() + "/images/" + name + "\"";
    }

    /// Gives the card `item` as the feed does and lays it out at its height.
    void show(std::shared_ptr<ferrolin::ZRFeedItem> item, std::optional<bool> expanded = {}) {
        card->setItem(std::move(item));
        card->setExpanded(expanded);
        card->setFrame(QRectF(0, 0, 375, card->fittingHeight(375)));
        window.layoutIfNeeded();
    }

    QRectF frameInCard(const ui::View* view) const {
        return view->convertRectTo(view->bounds(), card);
    }

    testservice::TestService service;
    ui::Window window{QSizeF(375, 667)};
    Card* card;
    std::shared_ptr<RecordedCardActions> actions = std::make_shared<RecordedCardActions>();
};

} // namespace cardfixtures
