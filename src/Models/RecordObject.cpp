#include "Models/RecordObject.h"

#include <QtGlobal>

namespace ferrolin {

RecordObject::RecordObject(objectdb::Object object, const char* typeName)
    : object_(std::move(object)) {
    if (object_.isNull() || object_.typeName() != QLatin1String(typeName))
        qFatal("A record of another type was taken for a %s", typeName);
}

} // namespace ferrolin
