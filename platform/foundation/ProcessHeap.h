// How the process's threads allocate memory.
//
// By default the C library gives each thread that allocates much a heap of its own. Reading a
// long answer passes its memory from thread to thread: the network thread parses the body, a
// worker reads the parsed form into values, another makes records of them, and each frees what
// the one before it made. Memory one heap freed stays with that heap, so each step took new
// pages while the last step's free pages stayed resident: the process held the answer two or
// three times over. With one heap for every thread, each step reuses what the one before it
// freed.
//
// A large block (a long text, an answer's buffer) is mapped on its own and given back to the
// system when freed. By default the library raises that threshold to the size of each large
// block freed, up to 32 MiB: after one long answer, the next one's texts came from the heap,
// and their pages stayed resident once freed, beside the page on screen.
#pragma once

namespace foundation {

class ProcessHeap {
public:
    ProcessHeap() = delete;

    /// Has every thread allocate from the one heap of the process, and large blocks mapped on
    /// their own. Call first thing in main, before any thread starts: a thread that allocated
    /// before keeps the heap it was given.
    static void setUp();
};

} // namespace foundation
