/*
 * Builds the composer's top line from a label and an icon, laid out by hand. The label starts with
 * the bare prompt; appendChannelNames later replaces the whole text, so it writes the prompt again
 * each time.
 */
#include "Modules/Submission/SubmissionSendToView.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/ImageZR.h"
#include "Extensions/V350.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/GestureRecognizer.h"

namespace ferrolin {

SubmissionSendToView::SubmissionSendToView()
    : sendToLabel_(new ui::Label()), addImage_(new ui::ImageView()) {
    addSubview(sendToLabel_);
    addSubview(addImage_);
    sendToLabel_->setFont(ui::Font::system(14));
    sendToLabel_->setText(V350::submissionSendTo());
    const ui::Image icon = ui::Image::named(u"channel-follow-icon"_qs);
    // When tinting yields no image, the icon is shown in its own colours.
    addImage_->setImage(ImageZR::tinted(icon, ColorPalette::systemButtonBlue).value_or(icon));
    addImage_->setContentMode(ui::ContentMode::Center);
    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) {
        // Calling an empty std::function would throw, so a tap before a callback is set does
        // nothing.
        if (channelSelectorTapped)
            channelSelectorTapped();
    }));
}

void SubmissionSendToView::appendChannelNames(const QString& names) {
    ui::TextAttributes grey;
    grey.foregroundColor = ui::Color::rgb255(188, 188, 188);
    ui::TextAttributes blue;
    blue.foregroundColor = ColorPalette::systemButtonBlue;
    ui::AttributedString line(V350::submissionSendTo(), grey);
    line.append(u" "_qs + names, blue);
    sendToLabel_->setAttributedText(line);
}

void SubmissionSendToView::layoutSubviews() {
    const QRectF area = bounds();
    // At a width of 320 the icon spans 276 to 320 and the label 15 to 276.
    addImage_->setFrame(QRectF(area.right() - 44, 0, 44, area.height()));
    sendToLabel_->setFrame(QRectF(15, 0, area.width() - 15 - 44, area.height()));
}

} // namespace ferrolin
