// The add-link step as the submission module holds it: presents the add-link sheet and
// reports the link, or the member's cancel, once the sheet has gone.
#pragma once

#include "platform/ui/ViewController.h"

#include <QString>

#include <functional>
#include <optional>

namespace ferrolin {

enum class SubmissionLinkError { userCancelled, viewControllerError };

class SubmissionLinkProtocol {
public:
    using Completion =
        std::function<void(const std::optional<QString>& link, std::optional<SubmissionLinkError>)>;
    virtual ~SubmissionLinkProtocol() = default;
    virtual void presentAddLink(ui::ViewController* from, Completion completion) = 0;
};

class SubmissionLinkController : public SubmissionLinkProtocol {
public:
    void presentAddLink(ui::ViewController* from, Completion completion) override;
};

} // namespace ferrolin
