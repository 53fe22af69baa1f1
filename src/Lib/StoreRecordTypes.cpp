/*
 * Keeps the schemas of the stored record types in one list, which callers can take whole or have
 * registered with the object database one by one.
 */
#include "Lib/StoreRecordTypes.h"

#include "Models/AssistantButtonObject.h"
#include "Models/AssistantRowObject.h"
#include "Models/AssistantSearchResultObject.h"
#include "Models/AssistantSectionArrayObject.h"
#include "Models/AssistantSectionObject.h"
#include "Models/AssistantSubjectObject.h"
#include "Models/ChannelObject.h"
#include "Models/FeedItemObject.h"
#include "Models/FeedSourceObject.h"

namespace ferrolin {

// A new record type has to be added here, as registerAll takes its types from this list alone.
// Each schema is built by its model class, so a changed field needs no edit here.
std::vector<objectdb::ObjectSchema> StoreRecordTypes::all() {
    return {
        FeedItemObject::schema(),
        ChannelObject::schema(),
        FeedSourceObject::schema(),
        AssistantButtonObject::schema(),
        AssistantSubjectObject::schema(),
        AssistantRowObject::schema(),
        AssistantSectionObject::schema(),
        AssistantSectionArrayObject::schema(),
        AssistantSearchResultObject::schema(),
    };
}

void StoreRecordTypes::registerAll() {
    for (const objectdb::ObjectSchema& schema : all())
        objectdb::ObjectSchema::registerType(schema);
}

} // namespace ferrolin
