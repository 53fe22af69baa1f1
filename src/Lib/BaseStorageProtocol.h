// The default configuration of the app's object store, which the app installs at launch and
// the share extension at its start, before either opens a store:
//   - the file "default.objectdb" at the root of the application-group container that the
//     shared defaults use, so both deliverables open the same file; no file (every open
//     fails) when that container cannot be made;
//   - schema version 4, every record type of the app;
//   - the migration of older files: a file at version v gets every step below whose
//     condition holds, in this order, once (the new version is stored with the steps):
//       v < 1  every channel's followerCount = 0
//       v < 2  every feed item's likesCount = 0, then sharedSocialNetworks = empty
//       v < 3  every assistant row's searchHistory = empty
//       v < 4  every assistant row's subject = none
#pragma once

#include <QString>

namespace ferrolin {

class BaseStorageProtocol {
public:
    virtual ~BaseStorageProtocol() = default;

    /// Makes the store configuration above the process-wide default and notes the store
    /// file's URL in the log (info). Opens nothing.
    void configureMigration();
    /// The file of the default configuration as an absolute URL, or "null" without a file.
    static QString defaultFileURL();
};

} // namespace ferrolin
