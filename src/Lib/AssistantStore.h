// The assistant's object store: an in-memory instance that holds every record of the
// assistant's screens (section arrays, sections, rows and what the rows show) and nothing
// else. It is opened on first use on the main thread, lives for the whole process and is used
// only on that thread; it is emptied at sign-out.
#pragma once

#include "platform/objectdb/Database.h"

#include <memory>

namespace ferrolin {

class AssistantStore {
public:
    AssistantStore() = delete;

    /// The one instance of the process.
    static const std::shared_ptr<objectdb::Database>& shared();
};

} // namespace ferrolin
