// The sanitizer runtime's defaults for every program of the sanitizer build; ASAN_OPTIONS in
// the environment still adds to them and can replace them.
//
// intercept_tls_get_addr=0: the runtime of this compiler follows each thread's block of storage
// for libraries loaded while the program runs, and takes a block that starts 16 bytes into a
// page for one of a C runtime older than 2.25, reading its place and size from the heap's header
// before it. The leak check at exit then scans that made-up range and crashes. Not followed, the
// blocks are what the C runtime made them, heap blocks held by the thread's own storage, and the
// leak check still scans them and what they point to.
extern "C" __attribute__((visibility("default"), used, no_sanitize("address", "undefined")))
const char*
__asan_default_options() {
    return "intercept_tls_get_addr=0";
}
