/*
 * Reads a link preview from the service's JSON. Only the address, and a title or a host to replace
 * it, can make the reading fail; the other fields fall back to defaults or stay absent.
 */
#include "Models/ZRShareExtLinkPreviewModel.h"

#include "Models/JSONMapping.h"
#include "platform/foundation/URLHelpers.h"

namespace ferrolin {

namespace {

// A value that is not text counts as no address and is never passed to the URL helper.
std::optional<QUrl> urlAt(const QJsonObject& json, QStringView key) {
    const QJsonValue value = json.value(key);
    if (!value.isString())
        return std::nullopt;
    return foundation::URLHelpers::url(value.toString());
}

} // namespace

std::optional<ZRShareExtLinkPreviewModel>
ZRShareExtLinkPreviewModel::fromJSON(const QJsonObject& json) {
    ZRShareExtLinkPreviewModel model;
    if (const std::optional<qint64> id = JSONMapping::integer(json, u"id"_qs))
        model.id = *id;
    const std::optional<QUrl> url = urlAt(json, u"url");
    if (!url)
        return std::nullopt;
    model.url = *url;
    const QJsonValue title = json.value(u"title");
    // A title sent as text is kept even when it is "". Only a missing or mistyped one is replaced
    // by the host, and the check below then rejects an address without a host, such as a mailto
    // one.
    model.title = title.isString() ? title.toString() : url->host();
    if (model.title.isEmpty() && !title.isString())
        return std::nullopt;
    const QJsonValue description = json.value(u"description");
    model.description = description.isString() ? description.toString() : QString();
    // A picture address that can't be read leaves its field empty without costing the preview.
    model.imageUrl = urlAt(json, u"image_url");
    model.croppedImageUrl = urlAt(json, u"cropped_image_url");
    return model;
}

} // namespace ferrolin
