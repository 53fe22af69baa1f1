/*
 * A function-local static pointer holds the store, so no destructor runs at exit.
 */
#include "ShareExtension/ShareStorage.h"

namespace ferrolin::share {

ShareStorage& ShareStorage::defaultStorage() {
    static ShareStorage* const storage = new ShareStorage();
    return *storage;
}

} // namespace ferrolin::share
