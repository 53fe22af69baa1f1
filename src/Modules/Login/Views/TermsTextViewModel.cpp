#include "Modules/Login/Views/TermsTextViewModel.h"

#include "platform/foundation/PercentEncoding.h"

#include <QTextBlock>
#include <QTextDocument>

namespace ferrolin {

namespace {

// The service's HTML may name style sheets and pictures by local paths, file URLs or remote
// addresses; the terms are read without loading any of them.
class ResourcelessDocument : public QTextDocument {
public:
    // A document's own provider stands in for the application's default one.
    ResourcelessDocument() {
        setResourceProvider([](const QUrl&) { return QVariant(); });
    }

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

} // namespace

std::optional<TermsTextViewModel> TermsTextViewModel::make(const std::optional<QString>& html,
                                                           const ui::Color& color) {
    if (!html)
        return std::nullopt;
    const std::optional<QString> decoded = foundation::PercentEncoding::removing(*html);
    if (!decoded)
        return std::nullopt;
    ResourcelessDocument document;
    document.setHtml(*decoded);
    ui::TextAttributes style;
    style.font = ui::Font::system(10);
    style.foregroundColor = color;
    style.paragraphStyle = ui::ParagraphStyle{};
    style.paragraphStyle->alignment = ui::TextAlignment::Center;
    ui::AttributedString text;
    // The HTML's own fonts, colours and alignments give way; its links stay, its pictures go.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text.append(u"\n"_qs, style);
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            if (part.charFormat().isImageFormat())
                continue;
            ui::TextAttributes attributes = style;
            const QString href = part.charFormat().anchorHref();
            if (!href.isEmpty())
                attributes.link = QUrl(href);
            text.append(part.text(), attributes);
        }
    }
    return TermsTextViewModel{text, color};
}

} // namespace ferrolin
