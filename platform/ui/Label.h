// A view that shows text: plain text in one font and colour, or attributed text with runs
// of fonts, colours, kerning, line heights, links and inline images.
//
// Text is laid out at the label's width, up to `numberOfLines` lines (0: as many as it
// needs), and centred vertically in the bounds, as the platform does. Text that needs more
// lines is cut at the end of the last line with "…" (or clipped, by `lineBreakMode`). With
// `adjustsFontSizeToFitWidth` a single line shrinks its fonts down to
// `minimumScaleFactor` before it is cut. Setting the font or colour applies it to the whole
// text, replacing the runs' own. Links call `onLinkTapped` when the label takes touches.
#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/View.h"

#include <QTextDocument>
#include <functional>
#include <memory>

namespace ui {

class Label : public View {
    Q_OBJECT
public:
    explicit Label(const QRectF& frame = QRectF());
    ~Label() override;

    QString text() const { return m_text.string(); }
    void setText(const QString& text);
    const AttributedString& attributedText() const { return m_text; }
    void setAttributedText(const AttributedString& text);
    const Font& font() const { return m_font; }
    void setFont(const Font& font);
    const Color& textColor() const { return m_textColor; }
    void setTextColor(const Color& color);
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment);
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(LineBreakMode mode);
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    double minimumScaleFactor() const { return m_minimumScaleFactor; }
    void setMinimumScaleFactor(double factor);
    /// The width multi-line text wraps at when the label has no width yet.
    double preferredMaxLayoutWidth() const { return m_preferredMaxLayoutWidth; }
    void setPreferredMaxLayoutWidth(double width);

    /// Whether the whole text needs more room than the label shows (more lines than allowed,
    /// or more height than the bounds) at the label's width.
    bool isTruncated() const;
    /// The height the whole text needs at `width`, ignoring the line limit.
    double textHeightForWidth(double width) const;

    std::function<void(const QUrl&)> onLinkTapped;

    QSizeF intrinsicContentSize() const override;
    QSizeF sizeThatFits(const QSizeF& size) const override;
    double firstBaselineOffset() const override;
    void touchesEnded(const Touch& touch) override;

protected:
    void draw(QPainter& painter, const QRectF& rect) override;
    void frameSizeChanged(const QSizeF& before) override;

private:
    /// The document as shown at `width`: limited to the allowed lines and cut as set.
    std::unique_ptr<QTextDocument> layoutDocument(double width) const;
    std::unique_ptr<QTextDocument> fullDocument(double width, double fontScale = 1.0) const;
    void changed();

    AttributedString m_text;
    Font m_font = Font::system(17);
    Color m_textColor = Color::black();
    TextAlignment m_alignment = TextAlignment::Natural;
    int m_numberOfLines = 1;
    LineBreakMode m_lineBreakMode = LineBreakMode::TruncatingTail;
    bool m_adjustsFontSize = false;
    double m_minimumScaleFactor = 0;
    double m_preferredMaxLayoutWidth = 0;
};

} // namespace ui
