// The feed item's header: its attribution line made from names, and its rounded avatar.
#include "Views/ZRFeedContentHeaderView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace {

using namespace ferrolin;

// One header serves all three cases, so each call has to replace the line set before it: no names
// give an empty text, one name stands alone, and two are joined with a comma and a space.
TEST(ZRFeedContentHeaderViewTest, NamesBecomeOneGreyAttributionLine) {
    ZRFeedContentHeaderView header;
    const struct {
        QStringList names;
        QString line;
    } cases[] = {
        {{}, QString()},
        {{u"Ada Byron"_qs}, u"Ada Byron"_qs},
        {{u"Ada Byron"_qs, u"Bo Li"_qs}, u"Ada Byron, Bo Li"_qs},
    };
    for (const auto& c : cases) {
        header.setAttributionFromNames(c.names);
        const ui::AttributedString& text = header.attributionLabel()->attributedText();
        EXPECT_EQ(text.string(), c.line);
        // An empty line has no character at position 0 whose attributes could be read, so the
        // colour is checked only where there is text.
        if (!c.line.isEmpty()) {
            EXPECT_EQ(text.attributesAt(0).foregroundColor, ui::Color::white(0.678, 1.0))
                << c.line.toStdString();
        }
    }
    EXPECT_EQ(header.avatarImageView()->cornerRadius(), 12);
    EXPECT_TRUE(header.avatarImageView()->clipsToBounds());
}

} // namespace
