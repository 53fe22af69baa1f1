#include "platform/ui/layout/Variable.h"

#include <atomic>

namespace ui::layout {

namespace {
// Ids only need to be unique; a counter (rather than the address) also keeps the solver's
// choices the same from one run to the next.
std::atomic<std::uint64_t> nextVariableId{1};
} // namespace

Variable::Variable(std::string name)
    : data_(std::make_shared<Data>(Data{std::move(name), 0, nextVariableId++})) {}

} // namespace ui::layout
