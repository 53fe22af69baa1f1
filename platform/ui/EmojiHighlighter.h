// Marks the emoji of an edited document with the colour emoji face (see EmojiText.h). The marks
// are formats of the layout alone: the document's text, its positions and its undo history
// stay as the member typed them.
#pragma once

#include <QSyntaxHighlighter>

namespace ui {

class EmojiHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    /// Marks `document` now, and again whenever it changes.
    explicit EmojiHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;
};

} // namespace ui
