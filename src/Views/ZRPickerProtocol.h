// Receives the text chosen in a picker sheet.
#pragma once

#include <QString>

namespace ferrolin {

class ZRPickerProtocol {
public:
    virtual ~ZRPickerProtocol() = default;
    virtual void pickerDidSelect(const QString& choice) = 0;
};

} // namespace ferrolin
