// The leak check that the sanitizer build runs as each process ends: it scans every thread's
// storage, that of libraries loaded while the program runs included. The sanitizer runtime of
// this compiler takes such a block that starts 16 bytes into a page for a block of an old C
// runtime, reads its place and size from the 16 bytes before it (the heap's own header there)
// and scans that made-up range: its scanning thread crashes ("Tracer caught signal 11") and
// the process fails after its work has passed. The web engine's many threads each make such
// blocks, so a run of the web pages' tests met it now and then. Here a block is put there on
// purpose, and the process must still end cleanly with its check done: what the block points
// to is still found reachable, so it is not reported as a leak.
#include "BuildPaths.h"
#include "tests/support/ChildProcess.h"

#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using testsupport::ChildProcess;

constexpr std::uintptr_t pageSize = 4096;
constexpr std::uintptr_t misreadOffset = 16;

bool underAddressSanitizer() {
#ifdef __SANITIZE_ADDRESS__
    return true;
#else
    return false;
#endif
}

TEST(LeakCheckChild, EndsWithAThreadsBlockSixteenBytesIntoAPage) {
    if (ChildProcess::currentRole() != u"thread-storage"_qs)
        GTEST_SKIP() << "runs as the child of LeakCheckAtExitTest";
    void* library = dlopen(FERROLIN_THREAD_STORAGE_PROBE, RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    auto probe = reinterpret_cast<void** (*)()>(dlsym(library, "ferrolinThreadStorageProbe"));
    ASSERT_NE(probe, nullptr) << dlerror();

    // The heap block the runtime will make for this thread's storage (a pointer) is of the size
    // taken here; with the heap's quarantine off, the block freed last is the next one given.
    std::vector<void*> taken;
    void* spot = nullptr;
    while (!spot && taken.size() < 100000) {
        void* block = std::malloc(sizeof(void*));
        if (reinterpret_cast<std::uintptr_t>(block) % pageSize == misreadOffset)
            spot = block;
        else
            taken.push_back(block);
    }
    ASSERT_NE(spot, nullptr) << "no block of that size starts 16 bytes into a page";
    std::free(spot);
    void** value = probe();
    for (void* block : taken)
        std::free(block);
    ASSERT_EQ(reinterpret_cast<void*>(value), spot) << "the thread's block went elsewhere";
    // Held by this thread's storage alone; the library stays loaded, and the thread's block
    // with it, until the process has ended.
    *value = std::malloc(100);
}

TEST(LeakCheckAtExitTest, AThreadsBlockWhereTheRuntimeMisreadsItLeavesTheCheckWhole) {
    if (!underAddressSanitizer())
        GTEST_SKIP() << "only the sanitizer build checks for leaks at exit";
    QProcessEnvironment settings;
    settings.insert(u"ASAN_OPTIONS"_qs,
                    QProcessEnvironment::systemEnvironment().value(u"ASAN_OPTIONS"_qs) +
                        u":quarantine_size_mb=0:thread_local_quarantine_size_kb=0"_qs);
    ChildProcess child(u"LeakCheckChild.EndsWithAThreadsBlockSixteenBytesIntoAPage"_qs,
                       u"thread-storage"_qs, settings);
    EXPECT_EQ(child.exitCode(), 0) << child.output().toStdString();
    EXPECT_FALSE(child.output().contains(u"LeakSanitizer"_qs)) << child.output().toStdString();
    EXPECT_TRUE(child.output().contains(u"[  PASSED  ] 1 test"_qs)) << child.output().toStdString();
}

} // namespace
