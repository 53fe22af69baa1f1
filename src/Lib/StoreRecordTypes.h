// The record types of the app's object store. Both deliverables open the store file with all
// of them, so the app and the share extension always agree on its layout.
#pragma once

#include "platform/objectdb/ObjectSchema.h"

#include <vector>

namespace ferrolin {

class StoreRecordTypes {
public:
    StoreRecordTypes() = delete;

    /// Every stored record type of the app.
    static std::vector<objectdb::ObjectSchema> all();
    /// Registers every type with the object database, for configurations without a type list.
    static void registerAll();
};

} // namespace ferrolin
