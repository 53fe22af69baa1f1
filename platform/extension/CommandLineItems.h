// What the desktop shares with the extension, as the items of its request. The desktop starts
// it with a link or text as arguments (its desktop entry passes the links and files of "Open
// with"), or with text on its standard input:
//   - arguments that are all absolute URLs: one attachment each in one item; a link as a link
//     ("public.url"), a local file ("file:" URL) as its text ("public.plain-text"), read when
//     the attachment is loaded;
//   - any other arguments: their text, joined by spaces, as one text attachment;
//   - no argument: the standard input's text as one text attachment, read when it is loaded;
//     from a terminal there is nothing to read, and the request has no item.
// Text read from a file or the standard input is bounded (maximumTextBytes) and must be UTF-8.
// The standard input is read until it ends or for at most its time limit: a writer that holds
// it open, or writes slowly, gives the text that came by then.
#pragma once

#include "platform/extension/ExtensionItem.h"

#include <QStringList>

#include <cstdio>
#include <vector>

namespace extension {

class CommandLineItems {
public:
    static constexpr qint64 maximumTextBytes = 1024 * 1024;
    static constexpr int defaultInputTimeLimitMs = 5000;
    static constexpr const char* errorDomain = "extension.commandLine";

    /// The items of a start with `arguments` (without the program's name); `input` is the
    /// standard input, read only when its attachment loads and only when it is no terminal,
    /// for at most `inputTimeLimitMs` from the start of the load.
    static std::vector<ExtensionItem> items(const QStringList& arguments, FILE* input = stdin,
                                            int inputTimeLimitMs = defaultInputTimeLimitMs);
    /// Ends a read of the standard input under way, and any later one at once, with the text
    /// that came by then: the program is ending, and a worker that waits for a writer would
    /// hold up its end.
    static void stopReading();
};

} // namespace extension
