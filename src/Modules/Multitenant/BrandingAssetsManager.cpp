/*
 * Derives the branding folder's URL from the documents location on each call, without touching the
 * disk.
 */
#include "Modules/Multitenant/BrandingAssetsManager.h"

#include "platform/foundation/FileLocations.h"

namespace ferrolin {

BrandingAssetsManager& BrandingAssetsManager::defaultManager() {
    static BrandingAssetsManager* instance = new BrandingAssetsManager();
    return *instance;
}

QUrl BrandingAssetsManager::documentDirectory() const {
    return QUrl::fromLocalFile(foundation::FileLocations::documents() + u'/');
}

// Both slashes matter: without the trailing one, resolving a file name would replace
// "branding-assets" instead of going inside it.
QUrl BrandingAssetsManager::assetsDirectoryPath() const {
    return documentDirectory().resolved(
        QUrl(QString::fromLatin1(Constants::assetsPathComponent) + u'/'));
}

} // namespace ferrolin
