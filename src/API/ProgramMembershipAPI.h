// The client of the member's membership in the current program: fetches it into the session,
// resets its counter of unviewed highlights and records that the welcome video was watched.
//
// Completions run exactly once (when given), on the main queue, or before the call returns
// when the request cannot be built. Only a decoded success writes the session.
#pragma once

#include "API/ClientContext.h"
#include "API/EndpointReply.h"
#include "API/ZRAPIClientProtocol.h"
#include "Models/ProgramMembership.h"
#include "Models/ZRAPIError.h"

#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace ferrolin {

class SessionCache;

class ProgramMembershipAPIProtocol {
public:
    /// The stored membership on success, the error otherwise.
    using Result = std::variant<ProgramMembership, ZRAPIError>;
    using Completion = std::function<void(const Result& result)>;

    virtual ~ProgramMembershipAPIProtocol() = default;
    virtual void getCurrentMembership(Completion completion) = 0;
    virtual void resetUnreadHighlights(Completion completion = nullptr) = 0;
    virtual void setWelcomeVideoWatched(
        std::function<void(const std::optional<ZRAPIError>&)> completion = nullptr) = 0;
};

class ProgramMembershipAPI : public ProgramMembershipAPIProtocol {
public:
    ProgramMembershipAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient, SessionCache& session);

    /// GET "program_memberships" for the current program; the first membership of the answer
    /// is stored and returned. Without a program or a session nothing is sent.
    void getCurrentMembership(Completion completion) override;
    /// PUT "program_memberships/<id>" with the counter at 0; the answer is stored as a fetch's.
    void resetUnreadHighlights(Completion completion = nullptr) override;
    /// PUT "program_memberships/<id>" with the video watched; the answer is not read and the
    /// stored membership stays as it is.
    void setWelcomeVideoWatched(
        std::function<void(const std::optional<ZRAPIError>&)> completion = nullptr) override;

private:
    /// The first membership of an answer, stored in the session.
    ProgramMembership storeAnswer(const std::optional<QJsonValue>& body);
    /// PUTs one change of the stored membership; the answer is read as `mapBody` says.
    template <class Value>
    void changeMembership(const QVariantMap& change, EndpointReply<Value> reply,
                          std::function<Value(const std::optional<QJsonValue>&)> mapBody);

    std::shared_ptr<ZRAPIClientProtocol> apiClient_;
    SessionCache& session_;
    /// The requests in flight end with the client: an answer after it is gone stores nothing.
    ClientContext context_;
};

} // namespace ferrolin
