// Keeps the current program's branding images as files in one folder of the documents
// directory, where the screens read them without a request (see BrandedImage).
#pragma once

#include <QUrl>

namespace ferrolin {

class BrandingAssetsManager {
public:
    struct Constants {
        static constexpr const char* assetsPathComponent = "branding-assets";
    };

    /// The one manager of the process, created on first use and never released.
    static BrandingAssetsManager& defaultManager();

    BrandingAssetsManager(const BrandingAssetsManager&) = delete;
    BrandingAssetsManager& operator=(const BrandingAssetsManager&) = delete;

    /// The user's documents folder, as a folder URL (ending in "/"). Read on every call rather
    /// than kept: the folder never moves while the app runs, but the environment that names it
    /// here may change between tests.
    QUrl documentDirectory() const;
    /// `documentDirectory` with "branding-assets" appended as a folder. Nothing is created.
    QUrl assetsDirectoryPath() const;

private:
    BrandingAssetsManager() = default;
};

} // namespace ferrolin
