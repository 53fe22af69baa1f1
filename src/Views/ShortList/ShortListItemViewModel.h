// The model of one row of a short list. Rows of every kind (content items, uploads) derive
// from it; a row view tells by a dynamic cast whether it can show a given row.
#pragma once

namespace ferrolin {

class ShortListItemViewModel {
public:
    virtual ~ShortListItemViewModel() = default;
};

} // namespace ferrolin
