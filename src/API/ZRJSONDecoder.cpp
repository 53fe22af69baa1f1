/*
 * Points the general JSON decoder at the service's shared date formatter.
 */
#include "API/ZRJSONDecoder.h"

#include "Extensions/DateFormatters.h"

namespace ferrolin {

ZRJSONDecoder::ZRJSONDecoder() : coding::JSONDecoder(&DateFormatters::apiResponse()) {}

} // namespace ferrolin
