#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/launcher.h"

namespace quillory::testing {

// Stands in for the operating system's process services: reports a scripted
// system name, records every request, and answers from scripts. Unscripted
// requests succeed (a program that starts and exits 0, an open that works);
// scripted answers left unused, and requests the test never took, fail the
// test at the end.
class FakeLauncher : public platform::Launcher {
public:
    struct Call {
        std::string program;  // empty for an open with the associated application
        std::vector<std::string> arguments;
        std::string opened_path;  // set only for an open with the associated application

        bool is_associated_open() const { return program.empty(); }
        friend bool operator==(const Call&, const Call&) = default;
        // Readable in test failures: `xdg-open "/tmp/cv.docx"` or `associated open "/tmp/cv.docx"`.
        friend void PrintTo(const Call& call, std::ostream* out) {
            if (call.is_associated_open()) {
                *out << "associated open \"" << call.opened_path << '"';
                return;
            }
            *out << call.program;
            for (const std::string& argument : call.arguments) *out << " \"" << argument << '"';
        }
    };

    explicit FakeLauncher(std::string system = "Linux") : system(std::move(system)) {}
    ~FakeLauncher() override {
        EXPECT_TRUE(run_outcomes.empty()) << run_outcomes.size() << " scripted run outcomes were not used";
        EXPECT_TRUE(open_results.empty()) << open_results.size() << " scripted open results were not used";
        for (const Call& call : calls_) ADD_FAILURE() << "a launch the test did not check: " << ::testing::PrintToString(call);
    }

    std::string system_name() const override { return system; }

    base::Result<int> run_and_wait(const std::string& program, const std::vector<std::string>& arguments) override {
        calls_.push_back(Call{program, arguments, {}});
        if (run_outcomes.empty()) return 0;
        base::Result<int> outcome = run_outcomes.front();
        run_outcomes.pop_front();
        return outcome;
    }

    void run_in_background(const std::string& program, const std::vector<std::string>& arguments,
                           std::function<void(base::Result<int>)> finished) override {
        calls_.push_back(Call{program, arguments, {}});
        running_.push_back(std::move(finished));
    }
    // Ends the program started first of those still running, with `outcome`.
    void finish_background(base::Result<int> outcome) {
        ASSERT_FALSE(running_.empty()) << "no program is running";
        auto finished = std::move(running_.front());
        running_.pop_front();
        finished(std::move(outcome));
    }
    std::size_t running() const { return running_.size(); }

    base::Result<void> open_with_associated_application(const std::string& path) override {
        calls_.push_back(Call{{}, {}, path});
        if (open_results.empty()) return {};
        base::Result<void> outcome = open_results.front();
        open_results.pop_front();
        return outcome;
    }

    // The requests made since the last call, which the test thereby checks;
    // requests never taken fail the test at the end.
    std::vector<Call> take_calls() { return std::exchange(calls_, {}); }

    std::string system;
    // Answers to run_and_wait, in order (an exit status, or base::fail(reason)
    // for a program that could not be started); then every program exits 0.
    std::deque<base::Result<int>> run_outcomes;
    // Answers to open_with_associated_application, in order; then every open succeeds.
    std::deque<base::Result<void>> open_results;

private:
    std::vector<Call> calls_;
    std::deque<std::function<void(base::Result<int>)>> running_;
};

}  // namespace quillory::testing
