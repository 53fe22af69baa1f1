/*
 * Wraps a plain title in an attributed string with its paragraph style, so that a cell can set it
 * as it is.
 */
#include "Views/Carousel/CarouselCellViewModel.h"

namespace ferrolin {

CarouselCellViewModel::CarouselCellViewModel(std::optional<QUrl> image, const QString& title,
                                             const QString& details)
    : image(std::move(image)), details(details) {
    ui::ParagraphStyle paragraph;
    paragraph.lineSpacing = 0;
    paragraph.maximumLineHeight = 18;
    paragraph.lineBreakMode = ui::LineBreakMode::TruncatingTail;
    ui::TextAttributes attributes;
    attributes.paragraphStyle = paragraph;
    // The parameter named title hides the member, hence the explicit this.
    this->title = ui::AttributedString(title, attributes);
}

} // namespace ferrolin
