// The avatar header of the profile edit form: its picture's colour and placement, which picture
// counts as changed, and the upload button's tap.
#include "Views/ProfileEdit/ProfileAvatarHeaderView.h"
#include "Lib/SessionCache.h"
#include "platform/ui/Window.h"
#include "tests/support/Tap.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

class CountingDelegate : public ProfileAvatarHeaderViewDelegate {
public:
    void avatarHeaderViewDidTapUpload(ProfileAvatarHeaderView* header) override {
        tapped.push_back(header);
    }
    std::vector<ProfileAvatarHeaderView*> tapped;
};

class ProfileAvatarHeaderViewTest : public testsupport::ContainerTest {};

TEST_F(ProfileAvatarHeaderViewTest, OnlyAPictureSetByTheScreenCountsAsChanged) {
    SessionCache::sharedInstance().setProfile(std::nullopt);
    auto delegate = std::make_shared<CountingDelegate>();
    ui::Window window;
    auto* header = new ProfileAvatarHeaderView(std::nullopt, delegate);
    window.addSubview(header);
    header->setFrame(QRectF(0, 0, 375, ProfileAvatarHeaderView::Constants::height));
    window.makeKeyAndVisible();
    window.layoutIfNeeded();

    EXPECT_EQ(header->avatarImageView()->backgroundColor(), ui::Color::rgb255(167, 187, 195));
    EXPECT_EQ(header->avatarImageView()->frame(), QRectF(142.5, 28, 90, 90));
    EXPECT_EQ(header->uploadButton()->frame(), QRectF(192.5, 79, 44, 44));
    // Without a picture to load, the load ends at once (but later) and the spinner stops.
    EXPECT_TRUE(testsupport::waitFor([&] { return !header->avatarSpinner()->isAnimating(); }));
    EXPECT_FALSE(header->changedAvatarImage());

    const ui::Image picked = ui::Image::filled(ui::Color(9, 9, 9), QSizeF(180, 180));
    header->setAvatar(picked);
    ASSERT_TRUE(header->changedAvatarImage());
    EXPECT_EQ(header->changedAvatarImage()->size(), QSizeF(180, 180));
    header->startLoading();
    EXPECT_FALSE(header->changedAvatarImage()) << "a new picture is on its way";
    EXPECT_TRUE(header->avatarWasChanged());

    testsupport::tap(window, *header->uploadButton());
    EXPECT_EQ(delegate->tapped, std::vector<ProfileAvatarHeaderView*>{header});
}

} // namespace
