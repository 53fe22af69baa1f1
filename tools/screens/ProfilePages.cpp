/*
 * Puts profile sections together straight in the window, without a view controller, on models made
 * up here. A page first signs in, which replaces the membership and the program in the shared
 * session cache, and then stacks its sections from the top. The header takes a profile, or none
 * while it is loading; a list takes rows, an empty set of rows, or no set at all, and the last two
 * are kept apart.
 */
#include "ProfilePages.h"

#include "Extensions/ViewZR.h"
#include "Lib/SessionCache.h"
#include "Models/ProfileModel.h"
#include "Models/Program.h"
#include "Models/ProgramMembership.h"
#include "Models/ZRFeedContentItem.h"
#include "Views/BookmarkShortListViewModel.h"
#include "Views/ConnectionsShortListView.h"
#include "Views/ContentShortListItemView.h"
#include "Views/Profile/PrivateProfileView.h"
#include "Views/Profile/UserInformation/UserInformationView.h"
#include "Views/ShortList/ShortListView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/StackView.h"
#include "platform/ui/Window.h"

#include <QJsonArray>
#include <QTimeZone>

namespace profilepages {
namespace {

using namespace ferrolin;

// The session is shared by the whole process, so what an earlier page set would carry over; for
// that reason the pages call this before they make any view. `hidden` lists the profile fields the
// program hides, and leaving it out clears those of the page before.
void signInAs(const char* status, const QStringList& hidden = {}) {
    SessionCache& session = SessionCache::sharedInstance();
    // The ids belong together: program 101 and channel 1001 come back in the program below, and
    // advocate 34 is the id that member() gives its profile.
    session.setProgramMembership(
        ProgramMembership::fromJSON(QJsonObject{{u"id"_qs, u"1"_qs},
                                                {u"advocate_id"_qs, u"34"_qs},
                                                {u"current_channel_id"_qs, u"1001"_qs},
                                                {u"program_id"_qs, u"101"_qs},
                                                {u"status"_qs, QString::fromLatin1(status)}}));
    session.setProgram(Program::fromJSON(
        QJsonObject{{u"id"_qs, u"101"_qs},
                    {u"name"_qs, u"Corvantis News"_qs},
                    {u"default_content_channel_id"_qs, u"1001"_qs},
                    {u"slug"_qs, u"news"_qs},
                    {u"brand_id"_qs, 4},
                    {u"hidden_profile_values"_qs, QJsonArray::fromStringList(hidden)}}));
}

// Midnight in UTC, so that the date does not depend on the time zone of the machine.
QDateTime day(int year, int month, int dayOfMonth) {
    return QDateTime(QDate(year, month, dayOfMonth), QTime(0, 0), QTimeZone::utc());
}

// The same person serves as the signed-in member and as somebody else; the pages tell the two
// apart only by the flags they give to UserInformationViewModel.
ProfileModel member(bool isPrivate) {
    return ProfileModel(
        34, std::nullopt, u"Ada"_qs, u"Lovelace"_qs, u"London"_qs, std::nullopt, u"EC1A 1BB"_qs,
        std::nullopt, u"Analyst"_qs, day(2019, 3, 1), day(1990, 12, 10),
        AvatarModel(std::nullopt, ui::Color::rgb255(220, 120, 90)), isPrivate, std::nullopt);
}

// Builds the item from JSON, the way an answer of the service is read. It is dated three hours
// before the current time, so an age worked out from it stays the same from run to run although
// the date itself moves.
std::shared_ptr<ZRFeedContentItem> item(int id, const char* title, const char* state,
                                        const QJsonArray& channels, bool canShare,
                                        const char* type = "content") {
    QJsonObject attributes{
        {u"id"_qs, id},
        {u"liked"_qs, false},
        {u"can_share"_qs, canShare},
        {u"content_channel_ids"_qs, QJsonArray()},
        {u"content_host"_qs, u""_qs},
        {u"is_featured"_qs, false},
        {u"bookmarked"_qs, true},
        {u"prepopulated_text"_qs, u""_qs},
        {u"reaction_counts"_qs, QJsonObject()},
        {u"shared_to_social_networks"_qs, QJsonArray()},
        {u"content_channels"_qs, channels},
        {u"viewed"_qs, false},
        {u"buttons"_qs, QJsonArray()},
        {u"orientation"_qs, u"portrait"_qs},
        {u"title"_qs, QString::fromUtf8(title)},
        {u"source_name"_qs, u"Newsroom"_qs},
        {u"border_color"_qs, u"#3366CC"_qs},
        {u"published_at"_qs,
         QDateTime::currentDateTimeUtc().addSecs(-3 * 3600).toString(Qt::ISODate)},
        {u"publication_state"_qs, QString::fromLatin1(state)}};
    // The cast gives null when the item made for `type` is not a ZRFeedContentItem, so `type` has
    // to name one that is.
    return std::dynamic_pointer_cast<ZRFeedContentItem>(ZRFeedItem::item(
        QJsonObject{{u"type"_qs, QString::fromLatin1(type)}, {u"attributes"_qs, attributes}}));
}

// Ids count up from 1 while the names repeat after three: a fourth channel would have id 4 and be
// called "News" again. A count of 0 gives an empty array.
QJsonArray channels(int count) {
    QJsonArray list;
    const char* names[] = {"News", "Sales", "People"};
    for (int index = 0; index < count; ++index)
        list.append(QJsonObject{{u"id"_qs, index + 1},
                                {u"name"_qs, QString::fromLatin1(names[index % 3])}});
    return list;
}

// The rows differ on purpose: the second has a long title, two channels and no sharing, and the
// third is of another type.
ContentShortListItems bookmarkRows() {
    return {
        std::make_shared<ContentShortListItemViewModel>(
            item(1, "Quarterly results are in", "published", channels(1), true)),
        std::make_shared<ContentShortListItemViewModel>(
            item(2, "Town hall on Friday: bring your questions for the leadership team",
                 "published", channels(2), false)),
        std::make_shared<ContentShortListItemViewModel>(
            item(3, "A note from the team", "published", channels(1), true, "content_message")),
        std::make_shared<ContentShortListItemViewModel>(
            item(4, "New office opens", "published", channels(1), true)),
    };
}

// Titles are all alike, so rows differ by state and channels: odd indexes are archived, and the
// number of channels runs 0, 1, 2 and starts over. Five rows have 0, 1, 2, 0 and 1 channels. The
// ids start at 10, clear of those in bookmarkRows.
ShortListViewModel::Items activityRows(int count) {
    ShortListViewModel::Items rows;
    for (int index = 0; index < count; ++index)
        rows.push_back(std::make_shared<ActivityShortListItemViewModel>(
            item(10 + index, "My post about the summer party", index % 2 ? "archived" : "published",
                 channels(index % 3), true)));
    return rows;
}

// Without a count the list gets no rows object at all, which is not the same as a count of 0,
// which passes an empty one.
std::shared_ptr<ShortListViewModel> activityList(std::optional<int> count) {
    return std::make_shared<ShortListViewModel>(
        &ContentShortListItemView::make, u"Recent activity"_qs,
        ui::Image::named(u"following-list-icon"_qs), ui::Image::named(u"empty-bookmarks-icon"_qs),
        u"No recent activity"_qs, u"Submit something to see your activity"_qs, std::nullopt, 3,
        count ? std::optional(activityRows(*count)) : std::nullopt);
}

/// A white page whose sections stack from the top, each across the whole width.
ui::StackView* page(ui::Window& window) {
    auto* stack = new ui::StackView();
    stack->setAxis(ui::LayoutAxis::Vertical);
    stack->setAlignment(ui::StackView::Alignment::Fill);
    stack->setSpacing(8);
    window.setBackgroundColor(ui::Color::white(0.93));
    window.addSubview(stack);
    // The bottom is left free, so the sections keep their own heights and are not stretched to
    // fill the window.
    ui::LayoutConstraint::activate({
        stack->leftAnchor().constraintEqualTo(window.leftAnchor()),
        stack->rightAnchor().constraintEqualTo(window.rightAnchor()),
        stack->topAnchor().constraintEqualTo(window.topAnchor()),
    });
    return stack;
}

// Copies the model into shared ownership, so callers can pass a temporary.
UserInformationView* header(const UserInformationViewModel& model) {
    return new UserInformationView(std::make_shared<UserInformationViewModel>(model), {});
}

} // namespace

void ownProfile(ui::Window& window) {
    signInAs("active");
    const ProfileModel profile = member(false);
    ui::StackView* stack = page(window);
    stack->addArrangedSubview(header(UserInformationViewModel(&profile, true, false, false)));
    stack->addArrangedSubview(ShortListView::make(
        std::make_shared<BookmarkShortListViewModel>(bookmarkRows(), true), {}));
    stack->addArrangedSubview(
        ConnectionsShortListView::make(std::make_shared<ConnectionsShortListViewModel>()));
}

// Differs from ownProfile in the guest status, the hidden zip field, the private profile and a
// bookmark list that is given no rows object.
void ownPrivateProfileOfAGuest(ui::Window& window) {
    signInAs("guest", {u"zip"_qs});
    const ProfileModel profile = member(true);
    ui::StackView* stack = page(window);
    stack->addArrangedSubview(header(UserInformationViewModel(&profile, true, false, false)));
    stack->addArrangedSubview(
        ShortListView::make(std::make_shared<BookmarkShortListViewModel>(std::nullopt, true), {}));
}

void otherProfileLoading(ui::Window& window) {
    signInAs("active");
    ui::StackView* stack = page(window);
    // No profile yet, hence the null pointer. Below it the activity list has no rows object, while
    // the bookmarks have an empty one, so both cases stand on one page.
    stack->addArrangedSubview(header(UserInformationViewModel(nullptr, false, true, true)));
    stack->addArrangedSubview(ShortListView::make(activityList(std::nullopt), {}));
    stack->addArrangedSubview(ShortListView::make(
        std::make_shared<BookmarkShortListViewModel>(ContentShortListItems(), true), {}));
}

void otherPrivateProfile(ui::Window& window) {
    signInAs("active", {u"job_title"_qs});
    const ProfileModel profile = member(true);
    ui::StackView* stack = page(window);
    stack->addArrangedSubview(header(UserInformationViewModel(&profile, false, true, false)));
    // Takes the place of the lists, which a private profile does not show to others.
    stack->addArrangedSubview(ViewZR::loadNib<PrivateProfileView>());
}

void shortLists(ui::Window& window) {
    signInAs("active");
    ui::StackView* stack = page(window);
    // Two rows give one published and one archived; the five below also bring in a row with two
    // channels.
    stack->addArrangedSubview(ShortListView::make(activityList(2), {}));
    stack->addArrangedSubview(ShortListView::make(activityList(5), {}));
}

} // namespace profilepages
