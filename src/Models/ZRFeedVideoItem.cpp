/*
 * Fills a video card from the nested object on top of the content fields its base class reads. The
 * embed HTML stays optional instead of defaulting to "", because isNativeVideo decides by its
 * presence alone.
 */
#include "Models/ZRFeedVideoItem.h"

#include "Models/JSONMapping.h"

namespace ferrolin {

ZRFeedVideoItem::ZRFeedVideoItem(const QJsonObject& json) : ZRFeedContentItem(json) {
    const QJsonObject video = JSONMapping::object(json, u"video"_qs).value_or(QJsonObject());
    videoUrl = JSONMapping::url(video, u"url"_qs);
    duration = JSONMapping::string(video, u"duration"_qs).value_or(QString());
    embedHtml = JSONMapping::string(video, u"embed_html"_qs);
    videoSourceType = JSONMapping::string(video, u"source_type"_qs).value_or(QString());
}

bool ZRFeedVideoItem::isNativeVideo() const {
    return type == ZRFeedItemType::content_video && !embedHtml;
}

} // namespace ferrolin
