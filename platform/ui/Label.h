// A view that shows text: plain text in one font and colour, or attributed text with runs
// of fonts, colours, kerning, line heights, links and inline images.
//
// Text is laid out at the label's width, up to `numberOfLines` lines (0: as many as it
// needs), and centred vertically in the bounds, as the platform does. A label with a line limit
// lays out only as much of a long text as its lines could show. Text that needs more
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
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace ui {

class Label : public View {
    Q_OBJECT
public:
    explicit Label(const QRectF& frame = QRectF());
    ~Label() override;

    QString text() const { return text_.string(); }
    void setText(const QString& text);
    const AttributedString& attributedText() const { return text_; }
    void setAttributedText(const AttributedString& text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double factor);
    /// The width multi-line text wraps at when the label has no width yet.
    double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(double width);

    /// Whether the whole text needs more room than the label shows (more lines than allowed,
    /// or more height than the bounds) at the label's width.
    bool isTruncated() const;
    /// The height the whole text needs at `width`, ignoring the line limit.
    double textHeightForWidth(double width) const;

    std::function<void(const QUrl&)> onLinkTapped;

    /// The size a one-line label showing plain `text` in `font` asks for (its `sizeThatFits`
    /// with no width), measured without making a label: for a view that places many labels'
    /// worth of text before it makes any.
    static QSizeF oneLineSize(const QString& text, const Font& font);

    QSizeF intrinsicContentSize() const override;
    QSizeF sizeThatFits(const QSizeF& size) const override;
    /// The text where it is drawn, unless the label draws a background or a border: a label
    /// that takes taps is marked around what it shows.
    QRectF focusArea() const override;
    double firstBaselineOffset() const override;
    void touchesEnded(const Touch& touch) override;

protected:
    void draw(QPainter& painter, const QRectF& rect) override;
    void frameSizeChanged(const QSizeF& before) override;

private:
    /// The document as shown at `width`: limited to the allowed lines (or to `lines`, when
    /// above 0) and cut as set.
    std::unique_ptr<QTextDocument> layoutDocument(double width, int lines = 0) const;
    /// The document of the text's first `length` characters and "…", laid out at `width` in
    /// fonts scaled by `scale`.
    std::unique_ptr<QTextDocument> cutDocument(int length, double width, double scale,
                                               const QTextOption& option) const;
    /// The document of the text laid out at `width`: of as much of it as the lines could show
    /// at `lineWidth` (none above 0: at `width`), or of the whole text.
    std::unique_ptr<QTextDocument> fullDocument(double width, double fontScale = 1.0,
                                                bool wholeText = false, double lineWidth = 0) const;
    /// The text, or with a line limit as much of it as those lines could show at `lineWidth`
    /// (any width, when not above 0).
    AttributedString laidOutText(double lineWidth) const;
    /// The text's size laid out in `askedWidth` (none when not above 0).
    QSizeF measure(double askedWidth) const;
    void changed();

    AttributedString text_;
    Font font_ = Font::system(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Natural;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncatingTail;
    bool adjustsFontSize_ = false;
    double minimumScaleFactor_ = 0;
    double preferredMaxLayoutWidth_ = 0;
    /// Sizes measured since the text or a setting that shapes it last changed, by the width
    /// asked for: a layout asks for the same few widths again and again, and each measure
    /// lays the whole text out.
    mutable std::vector<std::pair<double, QSizeF>> measuredSizes_;
    /// The first baseline for the bounds' size it was found at: a layout asks for it at every
    /// solve (and at every measure of a row that lines labels up by it), and each answer lays
    /// the text out.
    mutable std::optional<std::pair<QSizeF, double>> firstBaseline_;
    /// How much of the text a cut keeps (0: none fits) at a width and line count, since the
    /// text or a setting that shapes it last changed: measuring, drawing and lining up by the
    /// baseline each ask for the cut document, and finding the cut takes several layouts.
    mutable std::vector<std::tuple<double, int, int>> cutLengths_;
};

} // namespace ui
