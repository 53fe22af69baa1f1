// The two policy documents of a program.
#pragma once

namespace ferrolin {

enum class PolicyType { terms, privacy };

} // namespace ferrolin
