/*
 * Opens one in-memory object database on the first call and gives the same shared pointer to every
 * later caller.
 */
#include "Lib/AssistantStore.h"

#include "Models/AssistantButtonObject.h"
#include "Models/AssistantRowObject.h"
#include "Models/AssistantSearchResultObject.h"
#include "Models/AssistantSectionArrayObject.h"
#include "Models/AssistantSectionObject.h"
#include "Models/AssistantSubjectObject.h"

namespace ferrolin {

const std::shared_ptr<objectdb::Database>& AssistantStore::shared() {
    // Kept open for the process: an in-memory store lives only while an instance is open.
    static const std::shared_ptr<objectdb::Database> store = [] {
        objectdb::Configuration configuration;
        // The store is set up by identifier alone; no file path is given here.
        configuration.inMemoryIdentifier = QStringLiteral("ferrolin.assistant");
        // These are the types the store is opened with, so a new kind of assistant record has to
        // be added here too.
        configuration.objectTypes = {
            AssistantSectionArrayObject::schema(), AssistantSectionObject::schema(),
            AssistantRowObject::schema(),          AssistantSubjectObject::schema(),
            AssistantSearchResultObject::schema(), AssistantButtonObject::schema(),
        };
        return objectdb::Database::open(configuration);
    }();
    return store;
}

} // namespace ferrolin
