// URL and link helpers: parsing link texts, resolving them against the API base, query items
// and percent-encoding. Query items that are set read back as they were set, and encoded text
// decodes to itself.
#include "Extensions/StringZR.h"
#include "Extensions/URLZR.h"
#include "Extensions/UnvalidatedURL.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/URLComponents.h"
#include "platform/foundation/URLHelpers.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QJsonValue>

using namespace foundation;

namespace {

// Text that does not parse, or parses without query items, returns early and counts as no failure.
// The check therefore covers only items that the parser itself produced from the text.
void queryItemsRoundTrip(const QString& text) {
    std::optional<URLComponents> components = URLComponents::fromString(text);
    if (!components)
        return;
    // Nothing compares these four results; the calls run the accessors on whatever the text parsed
    // into.
    components->path();
    components->fragment();
    components->port();
    components->query();
    const std::optional<QList<URLQueryItem>> items = components->queryItems();
    if (!items)
        return;
    // The item lists are compared, not the query strings, so a query may be spelled differently
    // after the set as long as it yields equal items.
    components->setQueryItems(items);
    fuzz::check(components->queryItems() == items, "query items read back as they were set");
    // Both run after the set, so they build from the components with the items put back, not from
    // the text as it came.
    components->string();
    if (const std::optional<QUrl> url = components->url())
        ferrolin::URLZR::isGif(*url);
}

void percentEncodingRoundTrip(const QString& text) {
    static const URLCharacterSet sets[] = {
        URLCharacterSet::urlQueryAllowed, URLCharacterSet::urlPathAllowed,
        URLCharacterSet::urlHostAllowed,  URLCharacterSet::urlUserAllowed,
        URLCharacterSet::alphanumerics,
    };
    for (URLCharacterSet set : sets) {
        const std::optional<QString> encoded = PercentEncoding::adding(text, set);
        // A set that gives no encoding is skipped on its own, and the remaining sets still run.
        if (!encoded)
            continue;
        fuzz::check(PercentEncoding::removing(*encoded) == text, "encoded text decodes to itself");
    }
    // Here the raw text stands in as already encoded, stray percent signs included, such as "%zz".
    // It need not decode to anything, so the result goes unchecked.
    PercentEncoding::removing(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    // Invalid UTF-8 becomes replacement characters here, so the round trips compare against this
    // decoded text and not against the input's bytes.
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    static const QUrl base(QStringLiteral("https://api.example.org/api/v2"));
    if (const std::optional<QUrl> url = URLHelpers::url(text)) {
        ferrolin::URLZR::queryParamValueForKey(*url, QStringLiteral("id"));
        ferrolin::URLZR::isGif(*url);
    }
    URLHelpers::resolve(text, base);
    ferrolin::UnvalidatedURL::decode(QJsonValue(text));
    ferrolin::StringZR::isValidURL(text);
    ferrolin::StringZR::urlEncodedCopy(text);
    ferrolin::StringZR::iframeSizeAdjusted(text);
    queryItemsRoundTrip(text);
    percentEncodingRoundTrip(text);
    return 0;
}
