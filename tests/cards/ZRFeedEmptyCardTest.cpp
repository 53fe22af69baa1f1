// The empty-state row: the item's title centred at a fixed height.
#include "Views/ZRFeedEmptyCard.h"

#include "Models/ZRFeedContentItem.h"
#include "platform/ui/Label.h"
#include "tests/cards/CardFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace ferrolin;

TEST(ZRFeedEmptyCardTest, ShowsTheTitleOfContentItemsAtAFixedHeight) {
    ZRFeedEmptyCard card(ui::TableViewCell::Style::Default, u"ZRFeedEmptyCard"_qs);
    // The fixture takes a field's value as JSON text, which is why the title carries its own
    // quotes here and reaches the label without them.
    const auto content = cardfixtures::content({{u"title"_qs, "\"Nothing here yet\""}});
    card.setItem(content);
    EXPECT_EQ(card.textLabel()->text(), u"Nothing here yet"_qs);
    EXPECT_EQ(card.textLabel()->numberOfLines(), 0);
    EXPECT_EQ(card.textLabel()->font().size(), 18);
    EXPECT_EQ(ZRFeedEmptyCard::height(*content), 120);

    const auto question = cardfixtures::item(u"question.json"_qs);
    // The same card takes a second item, as a reused row does. A question item must empty the
    // label rather than leave the earlier title standing.
    card.setItem(question);
    EXPECT_EQ(card.textLabel()->text(), QString()) << "nothing of the previous item";
    EXPECT_EQ(ZRFeedEmptyCard::height(*question), 120);
    EXPECT_EQ(card.backgroundColor(), ui::Color::clear());
}

} // namespace
