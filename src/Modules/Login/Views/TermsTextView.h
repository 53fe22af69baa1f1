// The read-only text of a program's terms under a login form; its links react to taps but open
// nothing themselves: the screen that owns the view decides.
#pragma once

#include "Modules/Login/Views/TermsTextViewModel.h"
#include "platform/ui/Label.h"

#include <QPointer>
#include <QUrl>

#include <optional>

namespace ferrolin {

class TermsTextView;

/// The owner of a terms text, told of a tapped link.
class TermsTextViewDelegate {
public:
    virtual ~TermsTextViewDelegate() = default;
    /// Whether the text view may open the link itself; the login screens always say no.
    virtual bool textViewShouldInteractWith(TermsTextView* textView, const QUrl& url) = 0;
};

class TermsTextView : public ui::Label {
    Q_OBJECT
public:
    explicit TermsTextView(const QRectF& frame = QRectF());

    const std::optional<TermsTextViewModel>& model() const { return model_; }
    /// A model shows its text, links in its colour; nothing changes nothing else.
    void setModel(const std::optional<TermsTextViewModel>& model);

    /// Held weakly through `lifetime`.
    void setDelegate(TermsTextViewDelegate* delegate, QObject* lifetime);
    TermsTextViewDelegate* delegate() const { return lifetime_ ? delegate_ : nullptr; }

private:
    std::optional<TermsTextViewModel> model_;
    TermsTextViewDelegate* delegate_ = nullptr;
    QPointer<QObject> lifetime_;
};

} // namespace ferrolin
