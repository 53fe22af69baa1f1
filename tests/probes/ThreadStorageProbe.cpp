// A library loaded while the program runs, with a pointer's worth of storage for each thread:
// the C runtime makes a thread's block of it on that thread's first use, from the heap.
extern "C" __attribute__((visibility("default"))) void** ferrolinThreadStorageProbe() {
    thread_local void* value = nullptr;
    return &value;
}
