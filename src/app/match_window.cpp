#include "app/match_window.h"

#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

#include "app/quillory_gui.h"
#include "matching/tick_matches.h"
#include "ui/widgets.h"

namespace quillory::app {

namespace {

// Past this many, the rest of a long résumé's items are only counted: a
// person reads the top of the list, and the view stays quick to fill.
constexpr std::size_t shown_items = 200;

const QString highlight_start = QStringLiteral("<span style=\"background-color:#ffe066;\">");
const QString highlight_end = QStringLiteral("</span>");

// Plain text as HTML, its line breaks kept.
QString html_text(std::string_view text) {
    return ui::to_qstring(text).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QString item_html(const matching::RankedItem& item) {
    QString html = QStringLiteral("<p><b>") + html_text(item.section) + QStringLiteral("</b> &nbsp; score ") +
                   QString::number(item.score, 'f', 1) + QStringLiteral("<br>");
    std::size_t at = 0;
    const std::string_view text = item.text;
    for (const matching::Span& span : item.highlights) {
        html += html_text(text.substr(at, span.begin - at));
        html += highlight_start + html_text(text.substr(span.begin, span.end - span.begin)) + highlight_end;
        at = span.end;
    }
    html += html_text(text.substr(at));
    // Said in words as well, for those who cannot see the marking.
    QStringList matched;
    for (const std::string& words : item.matched) matched << ui::to_qstring(words);
    html += QStringLiteral("<br><i>Matched words: ") + matched.join(QStringLiteral(", ")).toHtmlEscaped() +
            QStringLiteral("</i></p>");
    return html;
}

QString summary_of(const matching::MatchResult& result) {
    if (result.ad_words == 0)
        return QStringLiteral("The ad has no words to match. Paste the text of a job ad above, then press Match.");
    const std::size_t count = result.items.size();
    QString text = count == 0   ? QStringLiteral("No item of your resume shares a word with the ad.")
                   : count == 1 ? QStringLiteral("1 item of your resume shares words with the ad.")
                                : QStringLiteral("%1 items of your resume share words with the ad.").arg(count);
    if (count > shown_items) text += QStringLiteral(" The best %1 are shown.").arg(shown_items);
    if (result.missing.empty()) text += QStringLiteral(" Your resume has every word of the ad.");
    return text;
}

QString times(std::size_t count) {
    return count == 1   ? QStringLiteral("once")
           : count == 2 ? QStringLiteral("twice")
                        : QStringLiteral("%1 times").arg(count);
}

}  // namespace

MatchWindow::MatchWindow(QuilloryGUI& gui) : gui_(gui) {
    setObjectName(QStringLiteral("match_window"));
    ui::make_owned_window(this, gui.root, QStringLiteral("Match Job Ad"), 900, 750);
    auto* column = new QVBoxLayout(ui::window_body(this));

    auto* ad_label = new QLabel(QStringLiteral("Paste the job ad here:"));
    column->addWidget(ad_label);
    ad_ = new QPlainTextEdit;
    ad_->setObjectName(QStringLiteral("job_ad_text"));
    // Tab leaves the field, as it does everywhere else; an ad needs no tab characters.
    ad_->setTabChangesFocus(true);
    ui::label_control(ad_label, ad_);
    column->addWidget(ad_, 2);

    auto* match_row = new QHBoxLayout;
    column->addLayout(match_row);
    match_ = ui::add_button(match_row, QStringLiteral("Match"), "match_button");
    connect(match_, &QPushButton::clicked, this, [this] { match(); });
    summary_ = new QLabel;
    summary_->setObjectName(QStringLiteral("match_summary"));
    summary_->setWordWrap(true);
    match_row->addWidget(summary_, 1);

    auto* results = new QHBoxLayout;
    column->addLayout(results, 3);
    auto* ranked_column = new QVBoxLayout;
    results->addLayout(ranked_column, 3);
    auto* ranked_label = new QLabel(QStringLiteral("Resume items that match, best first:"));
    ranked_column->addWidget(ranked_label);
    ranked_ = new QTextBrowser;
    ranked_->setObjectName(QStringLiteral("ranked_items"));
    ranked_->setTabChangesFocus(true);
    ranked_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ui::label_control(ranked_label, ranked_);
    ranked_column->addWidget(ranked_);

    auto* missing_column = new QVBoxLayout;
    results->addLayout(missing_column, 1);
    auto* missing_label = new QLabel(QStringLiteral("Words of the ad that are not in your resume:"));
    missing_label->setWordWrap(true);
    missing_column->addWidget(missing_label);
    missing_ = new QListWidget;
    missing_->setObjectName(QStringLiteral("missing_terms"));
    ui::label_control(missing_label, missing_);
    missing_column->addWidget(missing_);

    auto* tick_row = new QHBoxLayout;
    column->addLayout(tick_row);
    tick_ = ui::add_button(tick_row, QStringLiteral("Tick Matches"), "tick_matches_button");
    tick_->setToolTip(QStringLiteral("Tick the competencies and projects that match the ad, and untick the others"));
    tick_->setEnabled(false);
    connect(tick_, &QPushButton::clicked, this, [this] { tick_matches(); });
    tick_row->addStretch(1);

    ad_->setFocus();
}

void MatchWindow::match() {
    if (!tokenizer_) {
        auto made = matching::Tokenizer::create();
        if (!made) {
            summary_->setText(QStringLiteral("Matching is not available: ") + ui::to_qstring(made.error()));
            return;
        }
        tokenizer_.emplace(std::move(made).value());
    }
    result_ = matching::match_job_ad(*tokenizer_, gui_.master_resume, ad_->toPlainText().toStdString());
    show_result(*result_);
}

void MatchWindow::show_result(const matching::MatchResult& result) {
    summary_->setText(summary_of(result));
    QString html;
    for (std::size_t i = 0; i < result.items.size() && i < shown_items; ++i) html += item_html(result.items[i]);
    ranked_->setHtml(html);
    missing_->clear();
    for (const matching::MissingTerm& term : result.missing)
        missing_->addItem(ui::to_qstring(term.term) + QStringLiteral(", ") + times(term.count));
    tick_->setEnabled(result.ad_words > 0);
}

void MatchWindow::tick_matches() {
    if (!result_) return;
    const matching::TickCount count = matching::tick_matches(*result_, gui_.master_resume, gui_.selection);
    const std::size_t total = count.ticked + count.cleared;
    gui_.show_status(total == 0 ? QStringLiteral("Your resume has no competencies or projects to tick.")
                                : QStringLiteral("Ticked %1 of %2 competencies and projects (the ones that match the "
                                                 "job ad) and unticked the rest.")
                                      .arg(count.ticked)
                                      .arg(total));
}

}  // namespace quillory::app
