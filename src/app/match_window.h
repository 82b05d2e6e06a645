#pragma once

#include <QFutureWatcher>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/match_host.h"
#include "base/result.h"
#include "matching/matcher.h"
#include "matching/tick_matches.h"

namespace quillory::app {

// What a match running on another thread hands back.
using MatchOutcome = std::shared_ptr<const base::Result<matching::MatchResult>>;

// A job ad pasted in; the résumé's items that match it, grouped by section,
// each a strong match or some match, with the shared words marked; the
// skills the ad asks for that the résumé lacks, each with a button that adds
// it to Core Competencies; and "Tick Matches", which ticks the strong
// matches among the competencies and projects, says what it ticked and can be
// taken back with "Untick Them Again". Matching runs on another thread: the
// window stays responsive, and a new Match replaces one still running.
class MatchWindow : public QWidget {
    Q_OBJECT
public:
    explicit MatchWindow(MatchHost& host);
    ~MatchWindow() override;

    // Starts ranking the résumé, as it is now, against the ad.
    void match();
    // Carries the last match's strong matches over to the panel's check boxes.
    void tick_matches();
    // Puts the check boxes back as they were before Tick Matches.
    void untick_again();
    // "Add to Core Competencies" for the missing skill `term`.
    void add_to_competencies(const QString& term, QPushButton* button);

    bool matching() const { return running_ != nullptr; }

    QPlainTextEdit* ad_field() const { return ad_; }
    QTextBrowser* ranked_view() const { return ranked_; }
    QWidget* missing_area() const { return missing_; }
    QLabel* summary() const { return summary_; }
    QLabel* tick_summary() const { return tick_summary_; }
    QPushButton* tick_button() const { return tick_; }
    QPushButton* untick_button() const { return untick_; }

signals:
    // A match has finished and its result is shown.
    void match_finished();

private:
    void show_result(const MatchOutcome& outcome);
    void show_missing(const std::vector<matching::MissingTerm>& missing);
    void forget_tick();

    MatchHost& host_;
    QPlainTextEdit* ad_;
    QPushButton* match_;
    QLabel* summary_;
    QTextBrowser* ranked_;
    QWidget* missing_;
    QVBoxLayout* missing_rows_;
    QPushButton* tick_;
    QPushButton* untick_;
    QLabel* tick_summary_;
    // The match still running, whose result is shown when it comes; an earlier one's is dropped.
    QPointer<QFutureWatcher<MatchOutcome>> running_;
    std::optional<matching::MatchResult> result_;
    std::optional<matching::TickRecord> tick_record_;
};

}  // namespace quillory::app
