// The upload pipeline's own failure.
#pragma once

namespace ferrolin {

enum class SubmissionControllerError { cantCreateVideoDirectory };

} // namespace ferrolin
