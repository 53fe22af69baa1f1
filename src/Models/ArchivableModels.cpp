/*
 * Fills an archive class registry with pairs of a class name and the function that rebuilds that
 * class from an archive.
 */
#include "Models/ArchivableModels.h"

#include "Models/ArchivedColor.h"
#include "Models/AvatarModel.h"
#include "Models/BootstrapModel.h"
#include "Models/FeedFilter.h"
#include "Models/ProfileModel.h"
#include "Models/Program.h"
#include "Models/ProgramMembership.h"
#include "Models/ProgramsListAPIParams.h"
#include "Models/ZRButtonModel.h"

namespace ferrolin {

namespace {

// Takes both halves of the pair from T itself, so a type without a static archiveName and
// fromArchive does not compile. ArchivedColor, for example, is entered as "UIColor", the same
// constant its archiveClassName() returns.
template <typename T> void registerModel(storage::ArchiveClassRegistry& registry) {
    registry.registerClass(QString::fromLatin1(T::archiveName), &T::fromArchive);
}

} // namespace

void registerArchivableModelClasses(storage::ArchiveClassRegistry& registry) {
    registerModel<Program>(registry);
    registerModel<ProgramMembership>(registry);
    registerModel<ProfileModel>(registry);
    registerModel<AvatarModel>(registry);
    registerModel<ArchivedColor>(registry);
    registerModel<FeedFilter>(registry);
    registerModel<ZRButtonModel>(registry);
    registerModel<BootstrapModel>(registry);
    registerModel<ProgramsListAPIParams>(registry);
}

} // namespace ferrolin
