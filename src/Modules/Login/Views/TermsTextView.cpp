#include "Modules/Login/Views/TermsTextView.h"

namespace ferrolin {

TermsTextView::TermsTextView(const QRectF& frame) : ui::Label(frame) {
    setNumberOfLines(0);
    setBackgroundColor(ui::Color::clear());
    onLinkTapped = [this](const QUrl& url) {
        // The desktop has no text view that opens links by itself; the owner decides.
        if (TermsTextViewDelegate* owner = delegate())
            owner->textViewShouldInteractWith(this, url);
    };
}

void TermsTextView::setModel(const std::optional<TermsTextViewModel>& model) {
    model_ = model;
    if (!model)
        return;
    setAttributedText(model->termsText);
    setTintColor(model->color);
}

void TermsTextView::setDelegate(TermsTextViewDelegate* delegate, QObject* lifetime) {
    delegate_ = delegate;
    lifetime_ = lifetime;
}

} // namespace ferrolin
