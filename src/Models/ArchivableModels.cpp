#include "Models/ArchivableModels.h"

#include "Models/Program.h"

namespace ferrolin {

void registerArchivableModelClasses(storage::ArchiveClassRegistry& registry) {
    registry.registerClass(QString::fromLatin1(Program::archiveName), &Program::fromArchive);
}

} // namespace ferrolin
