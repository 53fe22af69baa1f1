// Registers the archivable model classes under today's fixed class names ("Program", ...),
// the same in the app and in the share extension. Names that older releases wrote are mapped
// to these by whoever owns the process-wide table.
#pragma once

#include "platform/storage/ArchiveClassRegistry.h"

namespace ferrolin {

void registerArchivableModelClasses(storage::ArchiveClassRegistry& registry);

} // namespace ferrolin
