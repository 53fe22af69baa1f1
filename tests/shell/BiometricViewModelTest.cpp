// The names of the biometry and what the lock screen's model derives from the program and the
// session.
#include "tests/shell/BiometricFixture.h"

#include "Lib/SessionCache.h"
#include "Modules/Biometric/BiometricLoginViewModel.h"
#include "Modules/Biometric/BiometricType.h"

#include <QJsonObject>

using namespace ferrolin;
using namespace shelltest;

namespace {

// Parsing matches the display name exactly, case included, and gives an empty optional for the
// rest, so a stored or sent name has to be the one rawValue produces.
TEST(BiometricTypeTest, OnlyTheExactDisplayNamesAreRawValues) {
    EXPECT_EQ(biometricTypeFromRawValue(u"Face ID"_qs), BiometricType::face);
    EXPECT_EQ(biometricTypeFromRawValue(u"Touch ID"_qs), BiometricType::touch);
    // "Face Id" differs from the accepted name in the case of one letter, and the null string
    // stands for a value that was never set.
    for (const QString& other : {u"Face Id"_qs, u"face"_qs, u"touch"_qs, QString()})
        EXPECT_FALSE(biometricTypeFromRawValue(other)) << other.toStdString();
    EXPECT_EQ(rawValue(BiometricType::face), u"Face ID"_qs);
}

class BiometricViewModelTest : public BiometricTest {};

TEST_F(BiometricViewModelTest, ColoursAndTitlesFollowTheProgramTheSessionAndTheReader) {
    // The theme has a primary colour and no secondary one, so one program covers both the parsed
    // colour and the fallback.
    const Program program = *Program::fromJSON(
        QJsonObject{{u"id"_qs, u"7"_qs},
                    {u"default_content_channel_id"_qs, u"1"_qs},
                    {u"slug"_qs, u"p"_qs},
                    {u"name"_qs, u"Voices"_qs},
                    {u"theme"_qs, QJsonObject{{u"primary_color"_qs, u"#336699"_qs}}}});
    const BiometricLoginViewModel model(program);
    EXPECT_EQ(model.primaryColor, ui::Color::rgb255(0x33, 0x66, 0x99));
    EXPECT_EQ(model.secondaryColor, ui::Color::rgb255(0, 0, 0)); // none: black
    // The border, placeholder and sign-out colours are the primary colour with its alpha lowered
    // to 0.1, 0.3 and 0.6.
    EXPECT_EQ(model.textFieldBorderColor, ui::Color::rgb255(0x33, 0x66, 0x99, 0.1));
    EXPECT_EQ(model.textFieldPlaceholderColor, ui::Color::rgb255(0x33, 0x66, 0x99, 0.3));
    EXPECT_EQ(model.conventionalLoginButtonColor, ui::Color::rgb255(0x33, 0x66, 0x99, 0.6));
    // The background takes the complement of each channel: 0x33 is 0.2 of 255 and gives 0.8, 0x66
    // gives 0.6 and 0x99 gives 0.4, at alpha 0.3.
    EXPECT_EQ(model.textFieldBackgroundColor,
              ui::Color(1 - 0x33 / 255.0, 1 - 0x66 / 255.0, 1 - 0x99 / 255.0, 0.3));
    EXPECT_EQ(model.useBiometricTitle, u"Use Touch ID"_qs);
    EXPECT_EQ(model.continueWithFingerprintTitle, u"Continue with Touch ID"_qs);
    EXPECT_FALSE(model.switchButtonHidden);

    // Without a reader the names fall back; a single-sign-on member signs in again instead.
    Script absent;
    absent.present = false;
    // Both changes come before the second model is built, so its fields are derived with no reader
    // present and a single-sign-on session.
    reader().setScript(absent);
    SessionCache::sharedInstance().setSsoSession(true);
    const BiometricLoginViewModel fallback(program);
    EXPECT_EQ(fallback.useBiometricTitle, u"Use Touch ID"_qs);
    EXPECT_TRUE(fallback.switchButtonHidden);
    EXPECT_EQ(fallback.conventionalLoginTitle, u"Sign In"_qs);
}

} // namespace
