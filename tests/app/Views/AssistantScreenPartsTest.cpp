// The parts of the assistant's screens that numbers drive: the chat layout's avatar frames,
// the heights of every kind of cell, the buttons a suggestions row makes, the landing page's
// fitting of cards into its height with the "N more" row, the notification card's drag
// thresholds, and the single-item card's reuse.
#include "Modules/Assistant/AssistantLandingViewController.h"
#include "Views/Assistant/AssistantCellClass.h"
#include "Views/Assistant/AssistantCollectionViewLayoutAttributes.h"
#include "Views/Assistant/AssistantFlowLayout.h"
#include "Views/Assistant/AssistantMessageCollectionViewCell.h"
#include "Views/Assistant/AssistantSearchResultItemCollectionViewCell.h"
#include "Views/Assistant/AssistantSearchResultsCollectionCellViewModel.h"
#include "Views/Assistant/AssistantSenderReusableView.h"
#include "Views/Assistant/AssistantSingleItemCollectionViewCell.h"
#include "Views/Assistant/AssistantSuggestionButton.h"
#include "Views/Assistant/AssistantSuggestionRowView.h"
#include "Views/Assistant/AssistantSuggestionsCollectionViewCell.h"
#include "Views/Assistant/Landing/AssistantLandingMoreNotificationsRowView.h"
#include "Views/Assistant/Landing/AssistantLandingNotificationRowView.h"
#include "Views/Assistant/Landing/AssistantLandingQuickAccessView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/StackView.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace ferrolin;

namespace {

/// A list of one section per entry of `heights`, each row as high as given; the rows that
/// carry the avatar are those `marked` names.
class ChatStub : public ui::CollectionViewDataSource,
                 public ui::CollectionViewDelegateFlowLayout,
                 public AssistantFlowLayoutDelegate {
public:
    std::vector<std::vector<double>> heights;
    std::set<ui::IndexPath> marked;

    int numberOfSections(ui::CollectionView*) override { return int(heights.size()); }
    int numberOfItems(ui::CollectionView*, int section) override {
        return int(heights[size_t(section)].size());
    }
    ui::CollectionViewCell* cellForItem(ui::CollectionView* view,
                                        const ui::IndexPath& path) override {
        return view->dequeueReusableCell(u"cell"_qs, path);
    }
    std::optional<QSizeF> sizeForItem(ui::CollectionView* view, ui::CollectionViewLayout*,
                                      const ui::IndexPath& path) override {
        return QSizeF(view->frame().width(), heights[size_t(path.section)][size_t(path.item)]);
    }
    bool showsSender(const ui::IndexPath& path) const override { return marked.contains(path); }
    std::optional<QString> senderAvatarUrl(const ui::IndexPath&) const override {
        return std::nullopt;
    }
    std::optional<QString> senderAvatarColor(const ui::IndexPath&) const override {
        return u"#FF8000"_qs;
    }
};

AssistantCollectionViewRow textRow(const QString& text,
                                   AssistantRowObjectType type = AssistantRowObjectType::text) {
    AssistantCollectionViewRow row;
    row.id = u"r"_qs;
    row.type = type;
    row.text = text;
    return row;
}

AssistantSearchResult result(AssistantSearchResultType type, std::optional<QString> title) {
    AssistantSearchResult found;
    found.id = u"x"_qs;
    found.type = type;
    found.title = std::move(title);
    found.description = u"about it"_qs;
    found.deeplinkUrl = QUrl(u"zr://feed_item/1"_qs);
    return found;
}

} // namespace

// The avatar sits 16 points in, 40 x 40, its bottom level with its row's; a row lower than 40
// points has it reaching above. Without a delegate there is no avatar.
TEST(AssistantChatLayout, PlacesTheSenderAvatarBesideTheMarkedRows) {
    ui::Window window;
    auto layout = std::make_shared<AssistantFlowLayout>();
    auto* list = new ui::CollectionView(QRectF(0, 0, 375, 600), layout);
    window.addSubview(list);
    auto stub = std::make_shared<ChatStub>();
    stub->heights = {{40, 50, 60}, {30}};
    stub->marked = {ui::IndexPath{0, 2}, ui::IndexPath{1, 0}};
    list->registerCellFactory(u"cell"_qs, [] { return new ui::CollectionViewCell(); });
    list->setDataSource(stub);
    list->setDelegate(stub);
    layout->prepare();

    std::vector<AssistantFlowLayout::Attributes> before =
        layout->layoutAttributesForElements(QRectF(0, 0, 375, 600));
    EXPECT_EQ(before.size(), 4u) << "no delegate: the flow layout's rows alone";

    layout->setDelegate(stub);
    const std::vector<AssistantFlowLayout::Attributes> all =
        layout->layoutAttributesForElements(QRectF(0, 0, 375, 600));
    ASSERT_EQ(all.size(), 6u);
    std::cout << "item        row frame (x, y, w, h)      avatar frame\n";
    struct Expected {
        ui::IndexPath path;
        QRectF row;
        QRectF avatar;
    };
    // Rows 5 apart, 8 points after each section.
    const Expected expected[] = {
        {{0, 2}, QRectF(0, 100, 375, 60), QRectF(16, 120, 40, 40)},
        {{1, 0}, QRectF(0, 168, 375, 30), QRectF(16, 158, 40, 40)},
    };
    for (const Expected& row : expected) {
        const auto item = list->layoutAttributesForItem(row.path);
        const auto avatar =
            layout->layoutAttributesForDecorationView(AssistantFlowLayout::senderKind, row.path);
        ASSERT_TRUE(item && avatar);
        EXPECT_EQ(item->frame, row.row);
        EXPECT_EQ(avatar->frame, row.avatar);
        EXPECT_EQ(dynamic_cast<AssistantCollectionViewLayoutAttributes*>(avatar.get())->avatarColor,
                  u"#FF8000"_qs);
        std::cout << "(" << row.path.section << ", " << row.path.item << ")      ("
                  << item->frame.x() << ", " << item->frame.y() << ", " << item->frame.width()
                  << ", " << item->frame.height() << ")      (" << avatar->frame.x() << ", "
                  << avatar->frame.y() << ", 40, 40)\n";
    }
    EXPECT_FALSE(layout->layoutAttributesForDecorationView(u"any"_qs, ui::IndexPath{0, 0}));
    EXPECT_EQ(AssistantFlowLayout::Constants::sectionInset.bottom, 8);
    EXPECT_EQ(layout->minimumLineSpacing(), 5);
}

// A URL wins over a colour; an empty URL gives the default picture; a colour alone is a
// square of that colour with 3-point corners.
TEST(AssistantChatLayout, TheAvatarTakesOneOfItsThreeStates) {
    AssistantSenderReusableView view;
    AssistantCollectionViewLayoutAttributes attributes(
        ui::CollectionViewLayoutAttributes::Category::DecorationView,
        AssistantFlowLayout::senderKind, ui::IndexPath{0, 0});
    attributes.avatarColor = u"#FF8000"_qs;
    view.apply(attributes);
    EXPECT_TRUE(view.avatarImage()->isHidden());
    EXPECT_FALSE(view.colorView()->isHidden());
    EXPECT_EQ(view.colorView()->backgroundColor(), ui::Color(1, 128 / 255.0, 0));
    EXPECT_EQ(view.colorView()->cornerRadius(), 3);

    attributes.avatarUrl = QString();
    view.apply(attributes);
    EXPECT_TRUE(view.colorView()->isHidden());
    EXPECT_FALSE(view.avatarImage()->isHidden());
    EXPECT_FALSE(view.imageUrl());
    EXPECT_FALSE(view.avatarImage()->image().isNull()) << "the assistant's own picture";
}

// Heights before any cell exists, at the list's 375 points: the bubbles measure their text at
// the width less their side margins (199 for the assistant, 255 for the member's query).
TEST(AssistantCells, HeightsFollowTheKindOfRow) {
    const double width = 375;
    const QString text = u"What are you looking for?"_qs;
    using Kind = AssistantCellClass::Kind;
    const auto bubble = [&](Kind kind, const QString& message) {
        return AssistantCellClass::height(kind, AssistantCellClass::viewModel(textRow(message)),
                                          width);
    };
    ui::Label measure;
    measure.setFont(ui::Font::system(13));
    measure.setNumberOfLines(0);
    measure.setText(text);
    EXPECT_EQ(bubble(Kind::message, text), std::ceil(20 + measure.textHeightForWidth(199)));
    EXPECT_EQ(bubble(Kind::query, text), std::ceil(20 + measure.textHeightForWidth(255)));
    EXPECT_GT(bubble(Kind::loading, text), bubble(Kind::message, text)) << "22-point dots";
    const QString longText = QString(u"word "_qs).repeated(60);
    EXPECT_GT(bubble(Kind::message, longText), bubble(Kind::query, longText))
        << "the narrower bubble wraps into more lines";

    AssistantCollectionViewRow history = textRow(QString(), AssistantRowObjectType::searchHistory);
    history.searchHistory.assign(4, AssistantSearchButton{u"R&D"_qs, u"find"_qs, u"GET"_qs});
    AssistantCollectionViewRow categories = textRow(QString(), AssistantRowObjectType::categories);
    struct Case {
        const char* row;
        Kind kind;
        AssistantCollectionViewRow model;
        double height;
    } cases[] = {
        {"results", Kind::results, textRow(QString(), AssistantRowObjectType::results), 169},
        {"categories (none)", Kind::suggestions, categories, 38},
        {"4 recent searches", Kind::searchHistory, history, 176},
        {"single item", Kind::singleItem, textRow(QString(), AssistantRowObjectType::singleItem),
         74},
    };
    std::cout << "cell heights at 375 points: message " << bubble(Kind::message, text) << ", query "
              << bubble(Kind::query, text) << ", loading " << bubble(Kind::loading, text);
    for (const Case& c : cases) {
        EXPECT_EQ(AssistantCellClass::forRow(c.model, true), c.kind) << c.row;
        EXPECT_EQ(AssistantCellClass::height(c.kind, AssistantCellClass::viewModel(c.model), width),
                  c.height)
            << c.row;
        std::cout << ", " << c.row << " " << c.height;
    }
    std::cout << "\n";
    // A text row of the member's own section is the query bubble; an error is the assistant's.
    EXPECT_EQ(AssistantCellClass::forRow(textRow(u"hi"_qs), false), Kind::query);
    EXPECT_EQ(AssistantCellClass::forRow(textRow(u"x"_qs, AssistantRowObjectType::error), false),
              Kind::message);
}

// Cards of a results row: one per result and the view-all card last; a blank title gives way
// to the description; people are narrow cards with the placeholder.
TEST(AssistantCells, AResultsRowMakesItsCards) {
    AssistantCollectionViewRow row = textRow(u"Stories"_qs, AssistantRowObjectType::results);
    row.results = {result(AssistantSearchResultType::content, u"  Quarterly  "_qs),
                   result(AssistantSearchResultType::person, u" \n "_qs),
                   result(AssistantSearchResultType::channel, std::nullopt)};
    row.viewAllEndpoint = u"results?query=R%26D"_qs;
    const AssistantSearchResultsCollectionCellViewModel model(row);
    ASSERT_EQ(model.items.size(), 4u);
    EXPECT_EQ(model.items[0].title, u"  Quarterly  "_qs);
    EXPECT_EQ(model.items[0].description, u"about it"_qs);
    EXPECT_EQ(model.items[1].title, u"about it"_qs);
    EXPECT_FALSE(model.items[1].description);
    EXPECT_TRUE(model.items[1].placeHolderImage);
    EXPECT_FALSE(model.items[0].placeHolderImage);
    EXPECT_EQ(model.items[3].type, AssistantSearchResultCellType::viewAll);
    EXPECT_EQ(model.items[3].title, u"Stories"_qs);
    EXPECT_EQ(model.items[3].viewAllEndpoint, row.viewAllEndpoint);
    using Card = AssistantSearchResultItemCollectionViewCell;
    EXPECT_EQ(Card::size(Card::kind(AssistantSearchResultCellType::content)), QSizeF(210, 166));
    EXPECT_EQ(Card::size(Card::kind(AssistantSearchResultCellType::person)), QSizeF(100, 166));
    EXPECT_EQ(Card::size(Card::kind(AssistantSearchResultCellType::viewAll)), QSizeF(104, 166));
}

/// Records the suggestions a row reports, by title.
class SuggestionsRecorder : public AssistantSuggestionsCollectionViewCellDelegate {
public:
    void suggestionTapped(const AssistantSearchButton& button) override {
        tapped.push_back(button.title);
    }
    void suggestionsShown(const std::vector<AssistantSearchButton>& buttons) override {
        for (const AssistantSearchButton& button : buttons)
            shown.push_back(button.title);
    }
    QStringList tapped;
    QStringList shown;
};

AssistantCollectionViewRow suggestionsRow(int count) {
    AssistantCollectionViewRow row = textRow(QString(), AssistantRowObjectType::categories);
    for (int index = 0; index < count; ++index)
        row.categories.push_back(
            {u"Topic %1"_qs.arg(index), u"find?category=%1"_qs.arg(index), u"GET"_qs});
    return row;
}

// A row of a thousand suggestions makes the buttons up to its edge, and more when it widens;
// it reports every one of them as shown, since its stack is as long as them all; a tap names
// its own button; reused for a shorter row, it forgets the longer one.
TEST(AssistantCells, ASuggestionsRowMakesTheButtonsItShowsAndReportsThemAll) {
    ui::Window window{QSizeF(375, 667)};
    auto* row = new AssistantSuggestionsCollectionViewCell();
    window.addSubview(row);
    row->setFrame(QRectF(0, 0, 375, AssistantSuggestionsCollectionViewCell::height));
    const auto recorder = std::make_shared<SuggestionsRecorder>();
    row->setDelegate(recorder);
    row->configure(AssistantCellClass::viewModel(suggestionsRow(1000)));
    window.layoutIfNeeded();

    const std::vector<ui::View*>& buttons = row->stackView()->subviews();
    ASSERT_GE(buttons.size(), 2u);
    ASSERT_LT(buttons.size(), 20u) << "only the buttons up to the row's edge";
    EXPECT_LT(buttons[buttons.size() - 2]->frame().right() +
                  AssistantSuggestionsCollectionViewCell::leading,
              375);
    EXPECT_GE(buttons.back()->frame().right() + AssistantSuggestionsCollectionViewCell::leading,
              375);
    row->trackVisibleCells();
    ASSERT_EQ(recorder->shown.size(), 1000);
    EXPECT_EQ(recorder->shown.front(), u"Topic 0"_qs);
    EXPECT_EQ(recorder->shown.back(), u"Topic 999"_qs);

    const size_t narrow = buttons.size();
    row->setFrame(QRectF(0, 0, 750, AssistantSuggestionsCollectionViewCell::height));
    window.layoutIfNeeded();
    EXPECT_GT(row->stackView()->subviews().size(), narrow);
    dynamic_cast<ui::Button*>(row->stackView()->subviews()[1])
        ->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(recorder->tapped, QStringList{u"Topic 1"_qs});

    recorder->shown.clear();
    row->prepareForReuse();
    row->configure(AssistantCellClass::viewModel(suggestionsRow(2)));
    window.layoutIfNeeded();
    ASSERT_EQ(row->stackView()->subviews().size(), 2u);
    row->trackVisibleCells();
    EXPECT_EQ(recorder->shown, (QStringList{u"Topic 0"_qs, u"Topic 1"_qs}));
}

// A card reused for another notification first forgets the last one: its load is cancelled
// (a late picture never lands), its picture, colour and overlay are cleared.
TEST(AssistantCells, AReusedSingleItemCardForgetsItsLastSubject) {
    AssistantSingleItemCollectionViewCell card;
    AssistantCollectionViewRow first = textRow(u"m"_qs, AssistantRowObjectType::singleItem);
    first.subject = AssistantSubject{};
    first.subject->title = u"Story 300"_qs;
    first.subject->imageBackgroundColor = ui::Color(1, 0.5, 0);
    card.configure(AssistantCellClass::viewModel(first));
    EXPECT_EQ(card.contentLabel()->text(), u"Story 300"_qs);
    EXPECT_FALSE(card.imageView()->isHidden()) << "a colour swatch";
    card.overlayView()->setHidden(false);

    AssistantCollectionViewRow second = textRow(u"m"_qs, AssistantRowObjectType::singleItem);
    second.subject = AssistantSubject{};
    second.subject->description = u"Read story 301"_qs;
    card.prepareForReuse();
    card.configure(AssistantCellClass::viewModel(second));
    EXPECT_EQ(card.contentLabel()->text(), u"Read story 301"_qs) << "no title: the description";
    EXPECT_TRUE(card.imageView()->isHidden());
    EXPECT_EQ(card.imageView()->backgroundColor(), ui::Color::clear());
    EXPECT_TRUE(card.overlayView()->isHidden());
}

// The landing page fits the cards into the room under its title: each card and the stack's
// spacing come off the budget, and 40 points must stay for the "N more" row unless the card is
// the last one.
TEST(AssistantLanding, FitsTheCardsIntoItsHeightWithTheMoreRow) {
    struct Case {
        const char* name;
        std::vector<double> heights;
        double budget;
        std::optional<qint64> total;
        size_t rows;
        std::optional<qint64> more;
    } cases[] = {
        {"all fit", {64, 64, 64}, 400, 25, 3, std::nullopt},
        {"3 of 10 fit, 25 in all", std::vector<double>(10, 76), 300, 25, 3, 22},
        {"3 of 10 fit, no total", std::vector<double>(10, 76), 300, std::nullopt, 3, 7},
        {"total not above the rows placed", std::vector<double>(10, 76), 300, 3, 3, 0},
        {"the first does not fit", {76, 64}, 60, 14, 0, 14},
        {"the last may use the more row's room", {64, 64}, 148, 2, 2, std::nullopt},
        {"one before the last may not", {64, 64, 64}, 148, 3, 1, 2},
    };
    std::cout << "landing fit (spacing 10): case, budget, rows, more\n";
    for (const Case& c : cases) {
        const auto fit = AssistantLandingViewController::fit(c.heights, c.budget, 10, c.total);
        EXPECT_EQ(fit.rows, c.rows) << c.name;
        EXPECT_EQ(fit.moreCount, c.more) << c.name;
        std::cout << c.name << ", " << c.budget << ", " << fit.rows << ", "
                  << (fit.moreCount ? QString::number(*fit.moreCount).toStdString() : "none")
                  << "\n";
    }
    EXPECT_EQ(AssistantLandingMoreNotificationsRowView::notificationsCountText(0), QString());
    EXPECT_EQ(AssistantLandingMoreNotificationsRowView::notificationsCountText(1),
              u"1 more notification"_qs);
    EXPECT_EQ(AssistantLandingMoreNotificationsRowView::notificationsCountText(22),
              u"22 more notifications"_qs);
}

// A notification card is at least 64 points high, else 45 + its body (three lines at most,
// measured 25 points narrower than the card, 75 with a picture); a release whose last step
// went at least 10 points flings it off, faster for a longer step.
TEST(AssistantLanding, NotificationCardHeightsAndDragThresholds) {
    AssistantLandingRowViewModel row;
    row.body = u"Short"_qs;
    EXPECT_EQ(AssistantLandingNotificationRowView::height(row, 375), 64);
    row.body = QString(u"A long notification body "_qs).repeated(20);
    const double threeLines = AssistantLandingNotificationRowView::height(row, 375);
    EXPECT_LE(threeLines, std::ceil(45 + 51.0));
    EXPECT_GT(threeLines, 64);
    // A text of any length from the service takes the same three lines, with or without spaces
    // to break at.
    for (const QString& body : {QString(u"word "_qs).repeated(40'000), QString(200'000, u'x')}) {
        row.body = body;
        EXPECT_EQ(AssistantLandingNotificationRowView::height(row, 375), threeLines);
    }
    row.imageUrl = QUrl(u"http://127.0.0.1/a.png"_qs);
    EXPECT_GE(AssistantLandingNotificationRowView::height(row, 375), threeLines);

    using Row = AssistantLandingNotificationRowView;
    struct Case {
        double step;
        bool dismiss;
    } cases[] = {{9.9, false}, {10, true}, {-30, false}, {30, true}};
    std::cout << "drag end: step, dismissed, duration (card centre 180, width 343, 0.05 s)\n";
    for (const Case& c : cases) {
        const Row::DragEnd end = Row::dragEnd(c.step, 0.05, 180, 343);
        EXPECT_EQ(end.dismiss, c.dismiss) << c.step;
        if (end.dismiss) {
            EXPECT_DOUBLE_EQ(end.duration, (180 + 343 / 2.0) * 0.05 / (c.step + 10));
        }
        std::cout << c.step << ", " << end.dismiss << ", " << end.duration << "\n";
    }
}

// A card is as high as its body needs in the column it shows the body in: with the coloured
// square that stands in for a picture, or without, the text keeps its last word.
TEST(AssistantLanding, ANotificationCardShowsItsWholeBody) {
    AssistantLandingRowViewModel row;
    row.source = u"Sales"_qs;
    row.body = u"Your channel Sales has 4 new posts this week"_qs;
    for (const std::optional<ui::Color>& square :
         {std::optional<ui::Color>(ui::Color::fromPacked(0xFF8000)), std::optional<ui::Color>()}) {
        row.imageBackgroundColor = square;
        for (double width = 300; width <= 400; width += 4) {
            ui::Window window;
            auto* card = new AssistantLandingNotificationRowView();
            window.addSubview(card);
            card->configure(row);
            card->setFrame(
                QRectF(0, 0, width, AssistantLandingNotificationRowView::height(row, width)));
            window.layoutIfNeeded();
            EXPECT_EQ(card->imageWidth() > 0, square.has_value());
            EXPECT_FALSE(card->bodyLabel()->isTruncated())
                << "width " << width << (square ? " with" : " without") << " the square";
        }
    }
}

// The quick-access row pulls the first button lying wholly beyond the card's edge in, so 30
// points of it show, never closer than the card's margin to its left edge; a button straddling
// the edge moves nothing.
TEST(AssistantLanding, TheQuickAccessRowPeeksItsNextButton) {
    const double inset = AssistantLandingQuickAccessView::initialLeftInset;
    EXPECT_EQ(
        AssistantLandingQuickAccessView::peekingInset(
            {QRectF(70, 0, 100, 38), QRectF(178, 0, 100, 38), QRectF(312, 0, 90, 38)}, 300, inset),
        70 - (12 + 30));
    EXPECT_EQ(AssistantLandingQuickAccessView::peekingInset(
                  {QRectF(70, 0, 100, 38), QRectF(250, 0, 100, 38)}, 300, inset),
              inset);
    EXPECT_EQ(AssistantLandingQuickAccessView::peekingInset({QRectF(70, 0, 100, 38)}, 300, inset),
              inset);
    // A next button far beyond the edge pulls the row in only as far as the card's margin.
    EXPECT_EQ(AssistantLandingQuickAccessView::peekingInset(
                  {QRectF(70, 0, 180, 38), QRectF(350, 0, 100, 38)}, 300, inset),
              AssistantLandingQuickAccessView::minimumLeftInset);
}

// A suggestion button's size is known from its title without making it, as the made button
// asks for it.
TEST(AssistantLanding, ASuggestionButtonsSizeIsKnownBeforeItIsMade) {
    for (const QString& title : {QString(), u"Pay"_qs, u"See my notifications"_qs,
                                 u"Résumé — à l’écoute 😀"_qs, QString(1500, u'w')}) {
        std::unique_ptr<ui::Button> button(AssistantSuggestionButton::make(0, title, 14));
        EXPECT_EQ(AssistantSuggestionButton::size(title), button->intrinsicContentSize())
            << title.left(30).toStdString();
    }
}

// A long row makes only the buttons within a row's width of what it shows, each way, and its
// two ends; scrolling makes those that come into reach, each where the row placed it, and a
// tap on one reports its own index.
TEST(AssistantLanding, ALongSuggestionRowMakesTheButtonsInReach) {
    ui::Window window;
    auto* row = new AssistantSuggestionRowView(14);
    window.addSubview(row);
    row->setFrame(QRectF(0, 0, 300, 40));
    std::vector<QString> titles;
    for (int index = 0; index < 1000; ++index)
        titles.push_back(u"Suggestion %1"_qs.arg(index));
    std::vector<int> tapped;
    row->onTap = [&](int index) { tapped.push_back(index); };
    row->setTitles(titles);
    window.layoutIfNeeded();
    const auto made = [&] {
        std::vector<size_t> indices;
        for (size_t index = 0; index < titles.size(); ++index)
            if (ui::Button* button = row->button(index)) {
                EXPECT_EQ(button->frame(), row->buttonFrames()[index]);
                indices.push_back(index);
            }
        return indices;
    };
    const std::vector<QRectF>& frames = row->buttonFrames();
    EXPECT_EQ(row->contentSize().width(), frames.back().right());
    std::vector<size_t> first = made();
    ASSERT_LT(first.size(), 20u);
    EXPECT_EQ(first.front(), 0u);
    EXPECT_EQ(first.back(), 999u);
    EXPECT_GT(frames[first[first.size() - 2]].left(), 600);
    row->setContentOffset(QPointF(frames[500].left(), 0));
    for (size_t index = 480; index < 520; ++index) {
        if (frames[index].right() > frames[500].left() - 300 &&
            frames[index].left() < frames[500].left() + 600) {
            EXPECT_TRUE(row->button(index)) << index;
        }
    }
    row->button(500)->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(tapped, std::vector<int>{500});
}
