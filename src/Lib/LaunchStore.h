// Opens the app's object store at launch, so that a damaged store file never stops the app.
//
// When SQLite finds the file damaged (corrupt, truncated, not a database), the error is
// recorded as a non-fatal error, the file is kept beside the store as "<file>.corrupt" (its
// write-ahead log as "<file>.corrupt-wal") and the app goes on with a new, empty store that
// the service fills again. Any other failure (a busy, locked or full disk) leaves the file as
// it is: it is recorded, and the app goes on without the store.
#pragma once

#include <QString>
#include <memory>

namespace objectdb {
class Database;
}
namespace sdk {
class CrashReporter;
}

namespace ferrolin {

class LaunchStore {
public:
    /// The domain of the non-fatal errors recorded here.
    static constexpr const char* errorDomain = "com.ferrolin.store-open";

    LaunchStore() = delete;

    /// The store of the default configuration, opened as above; null when none could be opened.
    static std::shared_ptr<objectdb::Database> open(sdk::CrashReporter& reporter);

private:
    [[nodiscard]] static bool setAside(const QString& path);
};

} // namespace ferrolin
