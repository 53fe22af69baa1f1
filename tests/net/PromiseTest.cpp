/*
 * Promise chains are built on the main thread and then driven by running its loop until an
 * expected effect shows, after which the recorded steps are compared. Most chains start from a
 * promise that a call queued on the main queue fulfils, so their steps are attached while it is
 * still pending; others start already rejected. The steps write to locals captured by reference,
 * so a test has to wait for its chain to run before it returns.
 */
#include "platform/async/Promise.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

using async::CatchPolicy;
using async::Promise;
using foundation::RunLoop;

namespace {

// Derives from nothing, which shows that a failure need not be a std::exception. The code lets a
// test tell that the very error it raised came through.
struct LookupError {
    int code = 0;
};

// Counts as a cancellation because it is a CancellableError whose isCancelled() returns true;
// catch and recover steps treat such errors differently by default.
struct StoppedError : async::CancellableError {
    bool isCancelled() const override { return true; }
};

// Fulfilment is queued, not done here, so the caller can attach its steps before the value
// arrives. The lambda takes its own copy of the resolver through an init capture, which keeps the
// resolver usable after this function has returned.
Promise<int> later(int value) {
    auto [promise, resolver] = Promise<int>::pending();
    foundation::DispatchQueue::main().async(
        [resolver = resolver, value]() mutable { resolver.fulfill(value); });
    return promise;
}

} // namespace

TEST(PromiseTest, StepsRunLaterInChainOrderOnTheMainThread) {
    std::vector<std::string> log;
    bool finished = false;
    // The value travels as 2 from the first step, 2 * 10 = 20 out of then, and 20 + 1 as the text
    // "21" out of map. The log records what each step received, so a wrong value shows as well as
    // a wrong order.
    async::firstly([&] {
        log.push_back("first");
        return later(2);
    })
        .then([&](int value) {
            log.push_back("then " + std::to_string(value));
            return later(value * 10);
        })
        .map([&](int value) {
            log.push_back("map " + std::to_string(value));
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
            return std::to_string(value + 1);
        })
        .done([&](const std::string& text) { log.push_back("done " + text); })
        .ensure([&] { finished = true; })
        .catchError([&](std::exception_ptr) { log.push_back("catch"); });
    // Checked before the run loop gets control, so a later step that ran synchronously would
    // already be in the log.
    EXPECT_EQ(log, std::vector<std::string>{"first"}); // only the first step runs at once
    ASSERT_TRUE(waitFor([&] { return finished; }));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "then 2", "map 20", "done 21"}));
}

TEST(PromiseTest, FailureSkipsToCatchWithTheErrorUnchanged) {
    struct Case {
        const char* name;
        std::function<Promise<int>(Promise<int>)> failingStep;
    };
    // Each entry makes the chain fail by a different route. The last one ignores the promise it is
    // given and fails at the head of a chain of its own.
    const std::vector<Case> cases = {
        {"rejected promise from then",
         [](Promise<int> p) {
             return p.then([](int) { return Promise<int>::rejected(LookupError{404}); });
         }},
        {"thrown from map",
         [](Promise<int> p) { return p.map([](int) -> int { throw LookupError{404}; }); }},
        {"thrown from firstly",
         [](Promise<int>) {
             return async::firstly([]() -> Promise<int> { throw LookupError{404}; });
         }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::vector<std::string> log;
        std::optional<LookupError> caught;
        bool ensured = false;
        testCase.failingStep(later(1))
            .then([&](int) {
                log.push_back("then");
                return later(3);
            })
            .map([&](int v) {
                log.push_back("map");
                return v;
            })
            .ensure([&] { ensured = true; })
            .catchError([&](std::exception_ptr error) {
                caught = async::errorAs<LookupError>(error);
                // Asking for an unrelated type must give nothing, otherwise the match on
                // LookupError above would prove little.
                EXPECT_FALSE(async::errorAs<std::runtime_error>(error));
                log.push_back("catch");
            });
        // Waits for any entry, not just "catch", so a then or map step that wrongly ran ends the
        // wait and shows up in the comparison. The ensure step precedes the catch in the chain, so
        // its flag is already set once "catch" is logged.
        ASSERT_TRUE(waitFor([&] { return !log.empty(); }));
        EXPECT_EQ(log, std::vector<std::string>{"catch"});
        EXPECT_TRUE(ensured);
        ASSERT_TRUE(caught);
        EXPECT_EQ(caught->code, 404);
    }
}

TEST(PromiseTest, RecoverReplacesAFailureAndLetsAValuePass) {
    std::vector<int> values;
    // The error's code 1 becomes the value 1 + 100 = 101, and the done step after it runs as if
    // nothing had failed.
    Promise<int>::rejected(LookupError{1})
        .recover([](std::exception_ptr error) {
            return Promise<int>::value(async::errorAs<LookupError>(error)->code + 100);
        })
        .done([&](int value) { values.push_back(value); });
    // The 7 must pass the recover step untouched; a -1 in the values would mean the step ran
    // without a failure.
    later(7)
        .recover([](std::exception_ptr) { return Promise<int>::value(-1); })
        .done([&](int value) { values.push_back(value); });
    ASSERT_TRUE(waitFor([&] { return values.size() == 2; }));
    EXPECT_EQ(values, (std::vector<int>{101, 7}));
}

TEST(PromiseTest, EnsureRunsAfterSuccessAndFailureBeforeLaterSteps) {
    std::vector<std::string> log;
    // Two independent chains share one log and may interleave, so only the order within each chain
    // is compared below.
    later(1).ensure([&] { log.push_back("ensure ok"); }).done([&](int) { log.push_back("done"); });
    Promise<void>::rejected(LookupError{})
        .ensure([&] { log.push_back("ensure failed"); })
        .catchError([&](std::exception_ptr) { log.push_back("catch"); });
    ASSERT_TRUE(waitFor([&] { return log.size() == 4; }));
    // An entry that is missing gets the index log.size(), which is larger than that of any entry
    // present, so a missing ensure step fails its comparison.
    auto position = [&](const std::string& entry) {
        return std::find(log.begin(), log.end(), entry) - log.begin();
    };
    EXPECT_LT(position("ensure ok"), position("done"));
    EXPECT_LT(position("ensure failed"), position("catch"));
}

TEST(PromiseTest, CancellationReachesOnlyCatchStepsThatAskForEveryError) {
    int defaultCatches = 0;
    int allErrorCatches = 0;
    bool recovered = false;
    // No policy is passed, so this catch uses the default one, which must leave a cancellation
    // alone.
    Promise<int>::rejected(StoppedError{}).catchError([&](std::exception_ptr) {
        ++defaultCatches;
    });
    Promise<int>::rejected(StoppedError{})
        .recover([&](std::exception_ptr) {
            recovered = true;
            return Promise<int>::value(0);
        })
        .catchError([&](std::exception_ptr) { ++allErrorCatches; }, CatchPolicy::allErrors);
    // The count reaching 1 shows only that the second chain is through. Running the queued calls
    // as well gives a wrongly called default catch the chance to be counted before zero is
    // expected.
    ASSERT_TRUE(waitFor([&] { return allErrorCatches == 1; }));
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(defaultCatches, 0);
    EXPECT_FALSE(recovered);
}

TEST(PromiseTest, SettlesOnceAndDeliversOnTheMainThreadWhenResolvedElsewhere) {
    auto [promise, resolver] = Promise<int>::pending();
    std::optional<int> received;
    bool onMainThread = false;
    // Attached before the worker exists, so the promise is still pending. The plain locals need no
    // lock because the step is expected to run on the main thread, not on the worker.
    promise.done([&](int value) {
        received = value;
        onMainThread = QThread::currentThread() == qApp->thread();
    });
    // Only the first of the three calls may count: the value stays 5, and neither the 6 nor the
    // rejection replaces it.
    std::thread worker([resolver = resolver]() mutable {
        resolver.fulfill(5);
        resolver.fulfill(6);
        resolver.reject(LookupError{});
    });
    worker.join();
    ASSERT_TRUE(waitFor([&] { return received.has_value(); }));
    EXPECT_EQ(*received, 5);
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(promise.isFulfilled());
}
