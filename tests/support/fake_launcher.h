#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data/launcher.h"

namespace quillory::testing {

// Stands in for the operating system's process services: reports a scripted
// system name, records every request, and answers from scripts. Unscripted
// requests succeed (a program that starts and exits 0, an open that works);
// scripted answers left unused fail the test at the end.
class FakeLauncher : public data::Launcher {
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
    }

    std::string system_name() const override { return system; }

    Outcome run_and_wait(const std::string& program, const std::vector<std::string>& arguments) override {
        calls.push_back(Call{program, arguments, {}});
        if (run_outcomes.empty()) return default_run_outcome;
        Outcome outcome = run_outcomes.front();
        run_outcomes.pop_front();
        return outcome;
    }

    bool open_with_associated_application(const std::string& path, std::string& error) override {
        calls.push_back(Call{{}, {}, path});
        if (open_results.empty()) return true;
        const std::optional<std::string> failure = open_results.front();
        open_results.pop_front();
        if (!failure) return true;
        error = *failure;
        return false;
    }

    // Shorthands for scripting outcomes.
    static Outcome exited(int code) { return Outcome{true, code, {}}; }
    static Outcome not_started(std::string reason) { return Outcome{false, 0, std::move(reason)}; }

    std::string system;
    // Answers to run_and_wait, in order; then default_run_outcome.
    std::deque<Outcome> run_outcomes;
    Outcome default_run_outcome = exited(0);
    // Answers to open_with_associated_application, in order: nullopt succeeds,
    // a text fails with that reason. Then every open succeeds.
    std::deque<std::optional<std::string>> open_results;
    std::vector<Call> calls;
};

}  // namespace quillory::testing
