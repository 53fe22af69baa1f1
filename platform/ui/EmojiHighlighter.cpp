#include "platform/ui/EmojiHighlighter.h"

#include "platform/ui/EmojiText.h"

namespace ui {

EmojiHighlighter::EmojiHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
    // Without this, the first marks would wait for the event loop: a measure before it would
    // not match the drawing after it.
    rehighlight();
}

void EmojiHighlighter::highlightBlock(const QString& text) {
    for (const TextRange& emoji : emojiRanges(text))
        setFormat(emoji.start, emoji.length, emojiFormat());
}

} // namespace ui
