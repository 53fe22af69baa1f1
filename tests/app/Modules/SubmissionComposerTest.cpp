// The composer's pieces on their own: the post rule and the post a view model builds, the
// picture bytes that go with the picture shown, the text fields' limits, the note colours and
// the add-link sheet's check.
#include "Modules/Submission/SubmissionColorSelectorView.h"
#include "Modules/Submission/SubmissionTextView.h"
#include "Modules/Submission/SubmissionViewModel.h"
#include "Modules/Submission/ZRAddLinkViewController.h"
#include "platform/ui/Animation.h"
#include "tests/support/WaitFor.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

using namespace ferrolin;
using testsupport::waitFor;
using Type = SubmissionContentType;

namespace {

// Drives the composer's parts directly, without putting them on a screen. The view model tests
// bring a SubmissionViewModel into a state through its mutate functions and user texts, then ask
// whether it may be posted, what content it builds and which bytes go with its picture. The view
// tests give a view its model, colours or text and call the handler that decides. Picture bytes
// and the sheet's error label are waited for, because they may come after the call that causes
// them.
Channel channel(qint64 id) {
    return Channel(id, 0, u"C"_qs, {}, {}, {}, false, false, 0);
}

// The title is left empty on purpose, so that a link made from this preview depends on the title
// the user gives.
ZRShareExtLinkPreviewModel preview() {
    return *ZRShareExtLinkPreviewModel::fromJSON(
        QJsonObject{{u"url"_qs, u"https://northwind.example/news"_qs},
                    {u"title"_qs, u""_qs},
                    {u"cropped_image_url"_qs, u"https://northwind.example/p.jpg"_qs}});
}

// A photo needs a picture with a file name, a link needs a title, and a note needs its
// description, for which a title is no substitute. A new model of any of the four kinds can't be
// posted.
TEST(SubmissionViewModelTest, ThePostRuleOfEachKind) {
    struct Case {
        const char* what;
        Type type;
        std::function<void(SubmissionViewModel&)> fill;
        bool enabled;
    };
    const ui::Image picture = ui::Image::filled(ui::Color::black(), QSizeF(4, 4));
    const Case cases[] = {
        {"new photo", Type::image, [](auto&) {}, false},
        {"new link", Type::link, [](auto&) {}, false},
        {"new video", Type::video, [](auto&) {}, false},
        {"new note", Type::note, [](auto&) {}, false},
        {"photo picked", Type::image, [&](auto& m) { m.mutateForImage(picture, u"a.jpg"_qs); },
         true},
        {"photo without a name", Type::image, [&](auto& m) { m.mutateForImage(picture, u""_qs); },
         false},
        {"link preview without a title", Type::link,
         [](auto& m) { m.mutateForLinkPreview(preview()); }, false},
        {"link titled with a blank", Type::link,
         [](auto& m) {
             // A single blank is enough for a title: the rule asks for text that isn't empty and
             // does not trim it.
             m.mutateForLinkPreview(preview());
             m.userTitle = u" "_qs;
         },
         true},
        {"note of one character", Type::note, [](auto& m) { m.userDescription = u"x"_qs; }, true},
        {"note with a title only", Type::note, [](auto& m) { m.userTitle = u"x"_qs; }, false},
        {"video picked", Type::video,
         [&](auto& m) { m.mutateForVideo(QUrl(u"file:///v.mov"_qs), picture, u"v.mov"_qs); }, true},
        {"loading link", Type::link,
         [](auto& m) {
             // The link is complete before loading starts, so it is the loading state alone that
             // switches the button off.
             m.mutateForLinkPreview(preview());
             m.userTitle = u"T"_qs;
             m.mutateForLoading();
         },
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        auto model = std::make_shared<SubmissionViewModel>(test.type);
        // Checked before the case fills the model: a new one has to count as untouched.
        EXPECT_FALSE(model->mutated());
        test.fill(*model);
        EXPECT_EQ(model->isPostButtonEnabled(), test.enabled);
    }
}

TEST(SubmissionViewModelTest, TheBuiltPostCarriesOnlyWhatItsKindSends) {
    SubmissionViewModel link(Type::link);
    link.mutateForLinkPreview(preview());
    EXPECT_FALSE(link.makeContent()) << "no channels chosen yet";
    // An empty list is a choice, unlike a list that was never set: the post is now built, with
    // empty channelIds.
    link.selectedChannels = QList<Channel>{};
    link.userTitle = u"  "_qs;
    link.userDescription = u""_qs;
    const std::optional<SubmissionContent> posted = link.makeContent();
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->channelIds, u""_qs);
    EXPECT_EQ(posted->title, u"  "_qs) << "texts are taken as they are";
    // Empty text is left out of the post, while the two blanks of the title are kept.
    EXPECT_FALSE(posted->description);
    EXPECT_EQ(posted->linkSubmissionUrlString, u"https://northwind.example/news"_qs);
    EXPECT_EQ(posted->imageThumbnailUrlString, u"https://northwind.example/p.jpg"_qs);
    // Every call makes a post with a new id, so a caller that needs the same post again must keep
    // the first result.
    EXPECT_NE(link.makeContent()->id, posted->id);

    SubmissionViewModel photo(Type::image);
    // The photo model is given a video on purpose. Its kind, not what it happens to hold, decides
    // which members the post carries, so the video's path stays out.
    photo.mutateForVideo(QUrl(u"file:///old.mov"_qs), std::nullopt, u"old.mov"_qs);
    photo.selectedChannels = QList<Channel>{channel(12), channel(7)};
    const SubmissionContent picture = *photo.makeContent();
    // The ids keep the order in which the channels were chosen and are joined by a comma and a
    // space.
    EXPECT_EQ(picture.channelIds, u"12, 7"_qs);
    EXPECT_FALSE(picture.originalVideoPath);
    EXPECT_FALSE(picture.linkSubmissionUrlString);
    EXPECT_FALSE(picture.imageThumbnailUrlString);
}

TEST(SubmissionViewModelTest, TheBytesSentAreThoseOfThePictureShown) {
    auto model = std::make_shared<SubmissionViewModel>(Type::image);
    // The two pictures differ in size, 40 by 30 and 20 by 10, so that the encoded bytes tell which
    // one they came from.
    model->mutateForImage(ui::Image::filled(ui::Color::black(), QSizeF(40, 30)), u"a.jpg"_qs);
    std::vector<std::optional<QString>> sizes;
    model->calculateMediaSize([&](const std::optional<QString>& size) { sizes.push_back(size); });
    // A new picture before the first one's bytes arrive: those bytes are dropped.
    model->mutateForImage(ui::Image::filled(ui::Color::black(), QSizeF(20, 10)), u"b.jpg"_qs);
    // The callback is still called for the replaced picture, but without a size, so whoever waits
    // for it gets an answer.
    ASSERT_TRUE(waitFor([&] { return sizes.size() == 1; }));
    EXPECT_FALSE(sizes[0]);
    EXPECT_FALSE(model->contentImageData);

    // The bytes of the new picture come from a calculation of their own; the dropped one has left
    // contentImageData empty.
    model->calculateMediaSize([&](const std::optional<QString>& size) { sizes.push_back(size); });
    ASSERT_TRUE(waitFor([&] { return sizes.size() == 2; }));
    ASSERT_TRUE(sizes[1]);
    ASSERT_TRUE(model->contentImageData);
    // The buffer reads the model's bytes in place, and the reader takes the size from the JPEG
    // data itself rather than from anything the model says.
    QBuffer buffer(&*model->contentImageData);
    EXPECT_EQ(QImageReader(&buffer, "jpeg").size(), QSize(20, 10));
    EXPECT_FALSE(model->makeContent()) << "channels still to choose";
}

TEST(SubmissionTextViewTest, TheCharacterLimitCountsWhatTheMemberReads) {
    struct Case {
        const char* what;
        QString text;
        int start, length;
        QString replacement;
        bool allowed;
    };
    const QString forty(40, u'a');
    const QString hundred(100, u'a');
    const QString emoji = u"\U0001F600"_qs; // two UTF-16 units, one character
    // The limit here is 40, applied to the text as it would be after the change. 100 less 1 leaves
    // 99 and is refused even though it gets shorter; 100 less 60 leaves 40 and passes. The emoji
    // case ends at 38 + 2 = 40. Start and length count UTF-16 units, so a length of 2 covers the
    // one emoji. A range from 1 to 6 in a text of two is refused.
    const Case cases[] = {
        {"one more than 40", forty, 40, 0, u"b"_qs, false},
        {"five pasted over five", forty, 0, 5, u"12345"_qs, true},
        {"return key", u"ab"_qs, 2, 0, u"\n"_qs, false},
        {"range past the end", u"ab"_qs, 1, 5, u""_qs, false},
        {"one deleted from 100", hundred, 99, 1, u""_qs, false},
        {"sixty deleted from 100", hundred, 0, 60, u""_qs, true},
        {"an emoji replaced by two", QString(38, u'a') + emoji, 38, 2, u"bc"_qs, true},
    };
    SubmissionTextView field;
    field.setModel(SubmissionTextViewModel::noteTitle());
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Setting the text directly goes past the limit, which is how the cases with 100
        // characters come about.
        field.textView()->setText(test.text);
        EXPECT_EQ(field.shouldChangeText(test.start, test.length, test.replacement), test.allowed);
    }
    field.setModel(std::nullopt);
    field.textView()->setText(hundred);
    EXPECT_TRUE(field.shouldChangeText(100, 0, u"b"_qs)) << "no model, no limit";
}

TEST(SubmissionColorSelectorViewTest, RowInsetsAndChoicesStayWithinTheColours) {
    SubmissionColorSelectorView selector;
    // The seven default colours fit into this width and are centred by the inset. An eighth would
    // leave too little room, and the inset then stays at 10.
    EXPECT_DOUBLE_EQ(selector.horizontalInset(375), 19.5);
    selector.setColors(SubmissionColorSelectorView::Constants::defaultColors() << u"#ffffff"_qs);
    EXPECT_DOUBLE_EQ(selector.horizontalInset(375), 10) << "eight colours scroll";

    // An empty list from the program leaves the defaults, so every swatch has a colour.
    selector.setColors({});
    EXPECT_EQ(selector.colors(), SubmissionColorSelectorView::Constants::defaultColors());
    // The defaults have the indexes 0 to 6, so 7 is the first without a colour and gives nothing
    // back.
    EXPECT_FALSE(selector.colorAt(ui::IndexPath::forItem(7, 0)));

    std::vector<QString> chosen;
    selector.didSelectColor = [&](const QString& color, const ui::IndexPath&) {
        chosen.push_back(color);
    };
    // Four selections, two reports: choosing 3 again changes nothing and 12 is outside the
    // colours. Neither calls the block, and the mark stays on 1.
    selector.selectItem(3);
    selector.selectItem(3);
    selector.selectItem(1);
    selector.selectItem(12);
    EXPECT_EQ(chosen, (std::vector<QString>{u"0x655163"_qs, u"0xc5be7b"_qs}));
    EXPECT_TRUE(selector.isMarked(1));
    EXPECT_FALSE(selector.isMarked(3));
    // An index path set from outside isn't reported as an error when no colour has it; it just
    // leaves every swatch unmarked.
    selector.setSelectedIndexPath(ui::IndexPath::forItem(20, 0));
    for (int item = 0; item < 7; ++item)
        EXPECT_FALSE(selector.isMarked(item));
}

TEST(ZRAddLinkViewControllerTest, TheLinkHandedOnIsTheTrimmedTextThatWasChecked) {
    // This setting applies to all animations, not just the sheet's, so it is switched back at the
    // end for the tests that follow.
    ui::setAnimationsCompleteImmediately(true);
    auto sheet = std::make_shared<ZRAddLinkViewController>();
    sheet->view();
    std::vector<QString> links;
    sheet->addLinkBlock = [&](const QString& link) { links.push_back(link); };
    // Nothing, blanks only, a bare word, and an address inside a sentence: the whole trimmed text
    // has to be a link, not merely contain one.
    for (const char* invalid : {"", "   ", "northwind", "see northwind.example/news today"}) {
        SCOPED_TRACE(invalid);
        sheet->urlTextField()->setText(QString::fromLatin1(invalid));
        sheet->addLinkAction();
    }
    EXPECT_TRUE(links.empty());
    ASSERT_TRUE(waitFor([&] { return !sheet->invalidLinkLabel()->isHidden(); }));
    sheet->urlTextField()->setText(u"  northwind.example/news?page=2 "_qs);
    sheet->addLinkAction();
    // The blanks around the link are gone and the query is kept. No scheme is required and none is
    // added, so whoever receives the link gets it without one.
    EXPECT_EQ(links, (std::vector<QString>{u"northwind.example/news?page=2"_qs}));
    ui::setAnimationsCompleteImmediately(false);
}

} // namespace
