// A program's terms as the login flow sends them: HTML, percent-encoded, read into the terms
// text and shown (measured and drawn) by the terms view. Whatever the HTML names, no resource
// is asked for: the application's default resource provider, which a document asks when it
// loads a resource by itself and finds nothing, is never called.
//
// The first byte picks whether the rest goes in as it is (a percent-encoded text) or is
// percent-encoded first, so that every HTML reaches the reader. Only the first 4,096 bytes
// count.
#include "Modules/Login/Views/TermsTextView.h"
#include "Modules/Login/Views/TermsTextViewModel.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace {

bool resourceAskedFor = false;

// A program's terms are a few paragraphs; a longer input costs a layout of its whole length and
// reaches nothing more.
constexpr std::size_t longestInput = 4096;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::limitInputLength(argc, argv, longestInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepareWidgets();
    static const bool watching = [] {
        QTextDocument::setDefaultResourceProvider([](const QUrl&) {
            resourceAskedFor = true;
            return QVariant();
        });
        return true;
    }();
    (void)watching;
    if (size < 1)
        return 0;
    size = std::min(size, longestInput);
    const QByteArray body = fuzz::bytes(data + 1, size - 1);
    const QString text = QString::fromUtf8(data[0] & 0x01 ? body : QUrl::toPercentEncoding(body));
    const std::optional<ferrolin::TermsTextViewModel> model =
        ferrolin::TermsTextViewModel::make(text, ui::Color::white(0.5));
    if (!model)
        return 0;

    // One view for the whole run: making widgets costs more than laying text out.
    static ferrolin::TermsTextView& view = *new ferrolin::TermsTextView();
    view.setFrame(QRectF(0, 0, 300, 40));
    view.setModel(model);
    const QSizeF fitting = view.sizeThatFits(QSizeF(300, 0));
    view.setFrame(QRectF(QPointF(), QSizeF(300, std::min(fitting.height(), 2000.0))));
    view.render(&fuzz::canvas());
    fuzz::check(!resourceAskedFor, "the terms load no resource");

    // Nothing of the input outlives it: libFuzzer counts an input that leaves more allocations
    // than it frees as a possible leak and scans the whole heap for it.
    view.setModel(std::nullopt);
    view.setAttributedText({});
    return 0;
}
