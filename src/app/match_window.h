#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QWidget>
#include <optional>

#include "matching/matcher.h"
#include "matching/tokenizer.h"

namespace quillory::app {

class QuilloryGUI;

// A job ad pasted in, the résumé's items ranked against it with the shared
// words marked, the ad's words the résumé lacks, and "Tick Matches", which
// ticks the competencies and projects that match and unticks the others.
class MatchWindow : public QWidget {
    Q_OBJECT
public:
    explicit MatchWindow(QuilloryGUI& gui);

    // Ranks the main window's résumé, as it is now, against the ad.
    void match();
    // Carries the last match over to the panel's check boxes and says so in the status line.
    void tick_matches();

    QPlainTextEdit* ad_field() const { return ad_; }
    QTextBrowser* ranked_view() const { return ranked_; }
    QListWidget* missing_list() const { return missing_; }
    QLabel* summary() const { return summary_; }
    QPushButton* tick_button() const { return tick_; }

private:
    void show_result(const matching::MatchResult& result);

    QuilloryGUI& gui_;
    QPlainTextEdit* ad_;
    QPushButton* match_;
    QLabel* summary_;
    QTextBrowser* ranked_;
    QListWidget* missing_;
    QPushButton* tick_;
    std::optional<matching::Tokenizer> tokenizer_;  // made at the first Match
    std::optional<matching::MatchResult> result_;
};

}  // namespace quillory::app
