// The extension's side of the object store: the same file in the shared container as the
// app's, at the same schema version and with the same migration (BaseStorageProtocol).
#pragma once

#include "Lib/BaseStorageProtocol.h"

namespace ferrolin::share {

class ShareStorage : public BaseStorageProtocol {
public:
    /// The process's one instance, made on first use and never released.
    static ShareStorage& defaultStorage();
};

} // namespace ferrolin::share
