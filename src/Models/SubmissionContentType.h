// The kind of a member's post.
#pragma once

namespace ferrolin {

enum class SubmissionContentType { image, link, video, note };

} // namespace ferrolin
