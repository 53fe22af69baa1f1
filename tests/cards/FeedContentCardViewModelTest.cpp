// The presentation model of content items: texts, colours, flags and counts from the item.
#include "Views/FeedContentCardViewModel.h"
#include "Views/ImageContentCardViewModel.h"
#include "Views/LandscapeContentCardViewModel.h"

#include "Extensions/ColorPalette.h"
#include "Lib/SessionCache.h"
#include "tests/cards/CardFixtures.h"
#include "tests/support/TemporaryContainer.h"

#include <gtest/gtest.h>

namespace {

using cardfixtures::content;
using ferrolin::FeedContentCardViewModel;
using ferrolin::ImageContentCardViewModel;
using ferrolin::LandscapeContentCardViewModel;

// The separator takes three characters: a space, a middle dot and a space. The date text begins
// with it, and for a draft the date text is nothing else.
const QString dot = u" \u00B7 "_qs;

class FeedContentCardViewModelTest : public testsupport::ContainerTest {};

TEST_F(FeedContentCardViewModelTest,
       TitleAndDescriptionAreTrimmedAndABlankTitleGivesWayToTheDescription) {
    // The inputs are JSON source text, so the inner quotes belong to the value, and a doubled
    // backslash before n reaches the parser as the escape for a newline.
    struct Case {
        const char* title;
        const char* description;
        QString expectedTitle;
        QString expectedDescription;
    };
    // Row one trims each text separately. In row two the title is blank once trimmed, so the
    // description moves up into its place and the description comes out empty, which keeps the
    // same words from showing twice. In row three both are blank and both stay empty.
    const Case cases[] = {
        {"\" Results \\n\"", "\"\\n Quarterly \"", u"Results"_qs, u"Quarterly"_qs},
        {"\"  \\n \"", "\" Quarterly results \"", u"Quarterly results"_qs, QString()},
        {"\" \"", "\"\\n\"", QString(), QString()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.title);
        FeedContentCardViewModel model(
            content({{u"title"_qs, test.title}, {u"description"_qs, test.description}}));
        EXPECT_EQ(model.title().string(), test.expectedTitle);
        EXPECT_EQ(model.description().string(), test.expectedDescription);
        if (test.expectedTitle.isEmpty())
            continue; // an empty text carries no attributes
        const auto style = model.title().attributesAt(0).paragraphStyle;
        ASSERT_TRUE(style) << "the title always has its 20-point lines";
        // Equal minimum and maximum heights pin the line at 20 points whatever the font would ask
        // for.
        EXPECT_EQ(style->minimumLineHeight, 20);
        EXPECT_EQ(style->maximumLineHeight, 20);
    }
}

TEST_F(FeedContentCardViewModelTest, ToolBarValuesFollowTheItem) {
    struct Case {
        std::vector<cardfixtures::Change> changes;
        QString likes;
        std::optional<QString> comments;
        bool shareHidden;
        ui::Color shareTint;
    };
    // Zero likes give an empty text, while a comment count of 0 is shown as "0" and an absent
    // count gives no value at all, so the three states must not be merged. The last two rows leave
    // the counts alone and so show the fixture's own: 12 likes and no comment count. The share
    // tint turns black either when sharing is forbidden or when the list of networks is emptied,
    // but only the first of these hides the share button.
    const Case cases[] = {
        {{{u"reaction_counts"_qs, "{\"likes\": 0}"}, {u"comment_count"_qs, nullptr}},
         QString(),
         std::nullopt,
         false,
         ferrolin::ColorPalette::sharedBlue},
        {{{u"reaction_counts"_qs, "{\"likes\": 12}"}, {u"comment_count"_qs, "0"}},
         u"12"_qs,
         u"0"_qs,
         false,
         ferrolin::ColorPalette::sharedBlue},
        {{{u"can_share"_qs, "false"}}, u"12"_qs, std::nullopt, true, ui::Color::black()},
        {{{u"shared_to_social_networks"_qs, "[]"}},
         u"12"_qs,
         std::nullopt,
         false,
         ui::Color::black()},
    };
    for (const Case& test : cases) {
        FeedContentCardViewModel model(content(test.changes));
        EXPECT_EQ(model.likesCountText(), test.likes);
        EXPECT_EQ(model.commentsCountText(), test.comments);
        EXPECT_EQ(model.isShareHidden(), test.shareHidden);
        EXPECT_EQ(model.shareTintColor(), test.shareTint);
    }
}

TEST_F(FeedContentCardViewModelTest, AnItemThatCannotBeSharedShowsALockBeforeItsSource) {
    FeedContentCardViewModel locked(content({{u"can_share"_qs, "false"}}));
    ASSERT_GE(locked.source().length(), 2);
    EXPECT_TRUE(locked.source().attributesAt(0).attachment);
    // The lock is an attachment that takes up one character of the text, so dropping that
    // character leaves the space and the source's name. Index 2, read next, is therefore the N of
    // Newsroom, the first letter that carries the name's kerning.
    EXPECT_EQ(locked.source().string().mid(1), u" Newsroom"_qs);
    EXPECT_EQ(locked.source().attributesAt(2).kern, -0.2);

    FeedContentCardViewModel open(content());
    EXPECT_EQ(open.source().string(), u"Newsroom"_qs);
}

TEST_F(FeedContentCardViewModelTest, PublicationDecidesTheDateAndTheToolBar) {
    FeedContentCardViewModel draft(content({{u"publication_state"_qs, "\"draft\""}}));
    EXPECT_EQ(draft.date().string(), dot);
    EXPECT_FALSE(draft.isHudVisible());

    FeedContentCardViewModel published(content());
    EXPECT_TRUE(published.date().string().startsWith(dot));
    // Longer than the three characters of the separator means that some date follows it. The check
    // holds however the date is written.
    EXPECT_GT(published.date().length(), 3);
    EXPECT_TRUE(published.isHudVisible());
}

TEST_F(FeedContentCardViewModelTest, ViewedItemsAreGreyedOnlyInProgramsThatShowIt) {
    const auto viewed = [] { return content({{u"viewed"_qs, "true"}}); };
    // No program has been set yet, so a viewed item keeps its full black title. The same item
    // turns grey below once the program's flag is on.
    EXPECT_EQ(FeedContentCardViewModel(viewed()).titleColor(), ui::Color::black());

    ferrolin::Program program;
    program.contentViewedEnabled = true;
    // The view model takes only the item, so the flag has to reach it through the shared session.
    // That session outlives this test.
    ferrolin::SessionCache::sharedInstance().setProgram(program);
    FeedContentCardViewModel greyed(viewed());
    EXPECT_EQ(greyed.titleColor(), ui::Color::black().withAlpha(0.5));
    EXPECT_EQ(greyed.descriptionColor(), ui::Color::black().withAlpha(0.5));
    // The flag alone greys nothing: an unviewed item keeps a black title and a description at 0.8,
    // where a viewed one has both at 0.5.
    FeedContentCardViewModel unviewed(content());
    EXPECT_EQ(unviewed.titleColor(), ui::Color::black());
    EXPECT_EQ(unviewed.descriptionColor(), ui::Color::black().withAlpha(0.8));
    // Clearing the program keeps the flag from reaching later tests in the same process. The
    // checks above are EXPECT, not ASSERT, so a failed one does not return early and skip this
    // line.
    ferrolin::SessionCache::sharedInstance().setProgram(std::nullopt);
}

TEST_F(FeedContentCardViewModelTest, SubmissionsShowTheirMembersAvatar) {
    struct Case {
        std::vector<cardfixtures::Change> changes;
        std::optional<QUrl> imageUrl;
        ui::Color background;
    };
    const QUrl sourceImage(u"https://cdn.example.com/source.png"_qs);
    // A submitted item takes its picture from the avatar: one with just a colour gives no picture
    // on red, and one with a picture gives that picture on white. Without an avatar it falls back
    // to the source's image. In the last row the source type is left as it is, so the source's
    // image stays although the background still takes the avatar's colour.
    const Case cases[] = {
        {{{u"source_type"_qs, "\"submitted\""}, {u"source_avatar"_qs, "{\"color\": \"#ff0000\"}"}},
         std::nullopt,
         ui::Color::rgb255(255, 0, 0)},
        {{{u"source_type"_qs, "\"submitted\""}, {u"source_avatar"_qs, nullptr}},
         sourceImage,
         ui::Color::whiteColor()},
        {{{u"source_type"_qs, "\"submitted\""}},
         QUrl(u"https://cdn.example.com/avatar.png"_qs),
         ui::Color::whiteColor()},
        {{{u"source_avatar"_qs, "{\"color\": \"#ff0000\"}"}},
         sourceImage,
         ui::Color::rgb255(255, 0, 0)},
    };
    for (const Case& test : cases) {
        FeedContentCardViewModel model(content(test.changes));
        EXPECT_EQ(model.sourceImageUrl(), test.imageUrl);
        EXPECT_EQ(model.sourceBackgroundColor(), test.background);
    }
}

TEST_F(FeedContentCardViewModelTest, TheFirstButtonIsTheContentTag) {
    FeedContentCardViewModel tagged(content());
    EXPECT_TRUE(tagged.hasContentTagLabel());
    EXPECT_EQ(tagged.contentTagHeight(), 35);
    EXPECT_FALSE(tagged.contentTagLabel().isEmpty());

    // With an empty button list the label is empty and its height is 0, so the 35 points of the
    // tag row drop out of the offsets built on it.
    FeedContentCardViewModel plain(content({{u"buttons"_qs, "[]"}}));
    EXPECT_FALSE(plain.hasContentTagLabel());
    EXPECT_EQ(plain.contentTagLabel(), QString());
    EXPECT_EQ(plain.contentTagHeight(), 0);
}

TEST_F(FeedContentCardViewModelTest, PicturesKeepTheirAspectRatioAtTheScreensWidth) {
    struct Case {
        const char* orientation;
        double ratio;
        int height;
    };
    // The heights fit a width of 375 with the fraction cut off: 375 / 1.333 is 281.3, giving 281,
    // and 375 / 2.0 is 187.5, giving 187 and not 188. A missing or a portrait orientation falls
    // back to the landscape ratio.
    for (const Case& test : {Case{"\"square\"", 1.333, 281}, Case{"\"landscape\"", 2.0, 187},
                             Case{nullptr, 2.0, 187}, Case{"\"portrait\"", 2.0, 187}}) {
        LandscapeContentCardViewModel model(content({{u"orientation"_qs, test.orientation}}));
        EXPECT_EQ(model.imageAspectRatio(), test.ratio);
        EXPECT_EQ(model.imageHeight(), test.height);
        EXPECT_FALSE(model.isImageHidden());
        // The title starts below the tag row, the picture and a gap of 16, so a square picture
        // puts it at 35 + 281 + 16 = 332.
        EXPECT_EQ(model.titleTopOffset(), 35 + test.height + 16);
    }

    // Without buttons and without a picture both of their heights vanish from the sum and only the
    // gap of 16 is left.
    LandscapeContentCardViewModel noPicture(
        content({{u"background_image_url"_qs, nullptr}, {u"buttons"_qs, "[]"}}));
    EXPECT_TRUE(noPicture.isImageHidden());
    EXPECT_EQ(noPicture.titleTopOffset(), 16);
    bool called = false;
    // The callback must run before loadCardImage returns. The flag is read right after the call,
    // with no event loop turned in between.
    noPicture.loadCardImage([&](const ferrolin::LoadImageResult& result) {
        called = true;
        EXPECT_EQ(result.kind, ferrolin::LoadImageResult::Kind::error);
    });
    EXPECT_TRUE(called) << "at once, without a request";
    EXPECT_TRUE(noPicture.imageLoadingFailed());
}

TEST_F(FeedContentCardViewModelTest, AnImageCardTellsItsTextFromItsTitleWhenItHasNoDescription) {
    ImageContentCardViewModel described(content({{u"orientation"_qs, "\"square\""}}));
    EXPECT_EQ(described.description().string(), u"Quarterly results"_qs);
    EXPECT_TRUE(described.hasTitle());
    // For this square picture the title would start at 332, so the bubble starts at 325, which is
    // 9 points below the picture's end at 35 + 281 = 316.
    EXPECT_EQ(described.bubbleTopOffset(), described.titleTopOffset() - 7);
    EXPECT_EQ(described.sourceViewTopOffset(), 6);

    ImageContentCardViewModel titled(content({{u"description"_qs, "\"\""}}));
    EXPECT_EQ(titled.description().string(), u"Results are in"_qs);
    // Text without runs has no attributes to read, so the empty case is tested first and the
    // lookup happens only when a run exists.
    EXPECT_TRUE(titled.description().runs().empty() ||
                titled.description().attributesAt(0) == ui::TextAttributes())
        << "plain text";

    ImageContentCardViewModel bare(content({{u"description"_qs, "\"\""}, {u"title"_qs, "\"\""}}));
    EXPECT_FALSE(bare.hasTitle());
    // With neither text the offset turns negative, and the source row is drawn up over the place
    // that the hidden bubble still has in the layout.
    EXPECT_EQ(bare.sourceViewTopOffset(), -19);
}

} // namespace
