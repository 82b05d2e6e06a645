/*
 * Runs a job ad against the résumé and shows the outcome. match() takes the résumé's words on the
 * GUI thread, then tokenises and matches on a pool thread under a QFutureWatcher. show_result then
 * fills the summary, the ranked items grouped by section and one row per missing skill.
 * tick_matches sets the host's item flags and keeps a record that untick_again uses to restore
 * them, and adding a competency drops that record. Only the newest watcher's result is shown.
 */
#include "app/match_window.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>
#include <map>

#include "ui/widgets.h"

namespace quillory::app {

namespace {

// Past this many, the rest of a long résumé's items are only counted: a
// person reads the top of the list, and the view stays quick to fill.
constexpr std::size_t shown_items = 200;

// Each matched span is wrapped in these; the text between spans is escaped on its own, so no tag
// in the résumé's text can open or close a span.
const QString highlight_start = QStringLiteral("<span style=\"background-color:#ffe066;\">");
const QString highlight_end = QStringLiteral("</span>");

// Plain text as HTML, its line breaks kept.
QString html_text(std::string_view text) {
    return ui::to_qstring(text).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QString strength_text(matching::Strength strength) {
    return strength == matching::Strength::strong ? QStringLiteral("Strong match") : QStringLiteral("Some match");
}

// Emits the plain text before each span, then the span highlighted, then whatever follows the last
// one. For example, "C++ and Qt" with spans [0,3) and [8,10) gives "C++" marked, " and " plain,
// "Qt" marked, and "" after. This needs the spans in order, not overlapping, and within the text.
QString item_html(const matching::RankedItem& item) {
    QString html = QStringLiteral("<p><b>") + strength_text(item.strength) + QStringLiteral("</b><br>");
    std::size_t at = 0;
    const std::string_view text = item.text;
    for (const matching::Span& span : item.highlights) {
        html += html_text(text.substr(at, span.begin - at));
        html += highlight_start + html_text(text.substr(span.begin, span.end - span.begin)) + highlight_end;
        at = span.end;
    }
    html += html_text(text.substr(at));
    // Said in words as well, for those who cannot see the marking.
    if (!item.matched.empty()) {
        QStringList matched;
        for (const std::string& words : item.matched) matched << ui::to_qstring(words);
        html += QStringLiteral("<br><i>Matched words: ") + matched.join(QStringLiteral(", ")).toHtmlEscaped() +
                QStringLiteral("</i>");
    }
    return html + QStringLiteral("</p>");
}

// The items grouped by section, the section of the best match first; within a section, best first.
QString ranking_html(const std::vector<matching::RankedItem>& items) {
    // `order` keeps each section at the place of its first item, since the map alone would list
    // the sections alphabetically; each item is appended to its section's group, so a group keeps
    // the items' given order.
    std::vector<std::string> order;
    std::map<std::string, QString> groups;
    for (std::size_t i = 0; i < items.size() && i < shown_items; ++i) {
        auto [group, added] = groups.try_emplace(items[i].section);
        if (added) order.push_back(items[i].section);
        group->second += item_html(items[i]);
    }
    QString html;
    for (const std::string& section : order)
        html += QStringLiteral("<h3>") + html_text(section) + QStringLiteral("</h3>") + groups[section];
    return html;
}

QString language_name(matching::Language language) {
    switch (language) {
        case matching::Language::fr:
            return QStringLiteral("French");
        case matching::Language::de:
            return QStringLiteral("German");
        case matching::Language::es:
            return QStringLiteral("Spanish");
        case matching::Language::pt:
            return QStringLiteral("Portuguese");
        case matching::Language::en:
            break;
    }
    return QStringLiteral("English");
}

// Builds the summary in pieces. For example, 250 items, 1 of them strong, in an ad read as German
// with nothing missing, give "250 items of your resume match the ad, 1 of them strongly. The best
// 200 are shown. The ad was read as German. Your resume has every skill the ad asks for."
QString summary_of(const matching::MatchResult& result) {
    // An ad with no words ends here before any count; show_result keeps Tick Matches disabled for
    // such a result.
    if (result.ad_words == 0)
        return QStringLiteral("The ad has no words to match. Paste the text of a job ad above, then press Match.");
    std::size_t strong = 0;
    for (const matching::RankedItem& item : result.items) strong += item.strength == matching::Strength::strong;
    const std::size_t count = result.items.size();
    QString text = count == 0   ? QStringLiteral("No item of your resume matches the ad.")
                   : count == 1 ? QStringLiteral("1 item of your resume matches the ad")
                                : QStringLiteral("%1 items of your resume match the ad").arg(count);
    if (count > 0)
        text += strong == 1 ? QStringLiteral(", 1 of them strongly.")
                            : QStringLiteral(", %1 of them strongly.").arg(strong);
    if (count > shown_items) text += QStringLiteral(" The best %1 are shown.").arg(shown_items);
    if (result.language != matching::Language::en)
        text += QStringLiteral(" The ad was read as %1.").arg(language_name(result.language));
    if (result.missing.empty()) text += QStringLiteral(" Your resume has every skill the ad asks for.");
    return text;
}

QString quoted(const QString& text) { return QStringLiteral("\u201C") + text + QStringLiteral("\u201D"); }

}  // namespace

// Builds three bands from top to bottom: the ad field with Match and its summary, the ranking
// beside the missing skills, and the tick buttons with their summary. Both tick buttons start
// disabled.
MatchWindow::MatchWindow(MatchHost& host) : host_(host) {
    setObjectName(QStringLiteral("match_window"));
    ui::make_owned_window(this, host.match_owner(), QStringLiteral("Match Job Ad"), 1000, 780);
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
    auto* ranked_label = new QLabel(QStringLiteral("Resume items that match, by section:"));
    ranked_column->addWidget(ranked_label);
    ranked_ = new QTextBrowser;
    ranked_->setObjectName(QStringLiteral("ranked_items"));
    ranked_->setTabChangesFocus(true);
    ranked_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ui::label_control(ranked_label, ranked_);
    ranked_column->addWidget(ranked_);

    auto* missing_column = new QVBoxLayout;
    results->addLayout(missing_column, 2);
    auto* missing_label = new QLabel(QStringLiteral("Skills the ad asks for that your resume lacks:"));
    missing_label->setWordWrap(true);
    missing_column->addWidget(missing_label);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("missing_skills_scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);  // the buttons inside take the focus
    missing_ = new QWidget;
    missing_->setObjectName(QStringLiteral("missing_skills"));
    missing_->setAccessibleName(missing_label->text());
    missing_rows_ = new QVBoxLayout(missing_);
    // The stretch stays as the last item: show_missing inserts rows before it and removes all but
    // it, so the rows sit at the top.
    missing_rows_->addStretch(1);
    scroll->setWidget(missing_);
    missing_column->addWidget(scroll);

    auto* tick_row = new QHBoxLayout;
    column->addLayout(tick_row);
    tick_ = ui::add_button(tick_row, QStringLiteral("Tick Matches"), "tick_matches_button");
    tick_->setToolTip(
        QStringLiteral("Tick the competencies and projects that strongly match the ad, and untick the others"));
    tick_->setEnabled(false);
    connect(tick_, &QPushButton::clicked, this, [this] { tick_matches(); });
    untick_ = ui::add_button(tick_row, QStringLiteral("Untick Them Again"), "untick_button");
    untick_->setToolTip(QStringLiteral("Put the ticks back as they were before Tick Matches"));
    untick_->setEnabled(false);
    connect(untick_, &QPushButton::clicked, this, [this] { untick_again(); });
    tick_summary_ = new QLabel;
    tick_summary_->setObjectName(QStringLiteral("tick_summary"));
    tick_summary_->setWordWrap(true);
    tick_row->addWidget(tick_summary_, 1);

    ad_->setFocus();
}

// A match still running when the window goes finishes on its own; its result goes with it.
MatchWindow::~MatchWindow() = default;

// The size is checked before any work; an ad over matching::largest_ad_bytes only changes the
// summary and leaves the previous result, ticks and buttons as they were.
void MatchWindow::match() {
    const std::string ad = ad_->toPlainText().toStdString();
    if (ad.size() > matching::largest_ad_bytes) {
        summary_->setText(ui::to_qstring(matching::ad_too_large(ad.size())));
        return;
    }
    // The résumé's words are taken now, on this thread; the document may change while the match runs.
    matching::ResumeWordsToMatch words = matching::words_to_match(host_.current_resume());
    // A run that is still going is dropped: it is disconnected, so its finished signal reaches
    // nothing here, and it is deleted once the event loop gets to it.
    if (running_) {
        running_->disconnect(this);
        running_->deleteLater();  // its thread finishes; nobody reads what it finds
    }
    auto* watcher = new QFutureWatcher<MatchOutcome>(this);
    running_ = watcher;
    connect(watcher, &QFutureWatcher<MatchOutcome>::finished, this, [this, watcher] {
        // A watcher that is no longer running_ shows nothing; the latest one clears running_ and
        // schedules its own deletion before its result is shown.
        if (watcher != running_) return;
        const MatchOutcome outcome = watcher->result();
        running_ = nullptr;
        watcher->deleteLater();
        show_result(outcome);
    });
    summary_->setText(QStringLiteral("Matching\u2026"));
    tick_->setEnabled(false);
    // The lambda owns its copies of the words and the ad, so the pool thread reads nothing the
    // window may change or destroy. A tokenizer failure and a match result travel in the same
    // shared Result type.
    watcher->setFuture(QtConcurrent::run([words = std::move(words), ad]() mutable -> MatchOutcome {
        auto tokenizer = matching::Tokenizer::create(matching::detect_language(ad));
        if (!tokenizer) return std::make_shared<base::Result<matching::MatchResult>>(tokenizer.failure());
        return std::make_shared<base::Result<matching::MatchResult>>(
            matching::match_words(*tokenizer, std::move(words), ad));
    }));
}

void MatchWindow::show_result(const MatchOutcome& outcome) {
    // A null outcome is told as having stopped unexpectedly. Either failure resets result_, so a
    // press of Tick Matches would return at once.
    if (!outcome || !outcome->ok()) {
        result_.reset();
        summary_->setText(QStringLiteral("Matching is not available: ") +
                          (outcome ? ui::to_qstring(outcome->error()) : QStringLiteral("it stopped unexpectedly")));
        emit match_finished();
        return;
    }
    result_ = outcome->value();
    summary_->setText(summary_of(*result_));
    ranked_->setHtml(ranking_html(result_->items));
    show_missing(result_->missing);
    // Tick Matches is offered only for an ad with words. The earlier tick record is kept, so
    // Untick can still restore ticks made before this match.
    tick_->setEnabled(result_->ad_words > 0);
    emit match_finished();
}

void MatchWindow::show_missing(const std::vector<matching::MissingTerm>& missing) {
    // Removes every row but the trailing stretch, scheduling each row widget's deletion and
    // deleting its layout item at once.
    while (missing_rows_->count() > 1) {
        QLayoutItem* row = missing_rows_->takeAt(0);
        if (QWidget* widget = row->widget()) widget->deleteLater();
        delete row;
    }
    int at = 0;
    // Tab order is chained from the ranking through each Add button to Tick Matches; with no
    // missing terms, the ranking leads straight to Tick Matches.
    QWidget* previous = ranked_;
    for (const matching::MissingTerm& term : missing) {
        const QString text = ui::to_qstring(term.term);
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("missing_skill_row"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(text);
        label->setObjectName(QStringLiteral("missing_skill"));
        label->setWordWrap(true);
        line->addWidget(label, 1);
        auto* add = ui::add_button(line, QStringLiteral("Add to Core Competencies"), "add_competency_button");
        // Every row has a button of the same label; the skill it adds tells them apart.
        add->setAccessibleName(QStringLiteral("Add to Core Competencies: ") + text);
        connect(add, &QPushButton::clicked, this, [this, text, add] { add_to_competencies(text, add); });
        missing_rows_->insertWidget(at++, row);
        // Tab reaches the rows where they stand: after the ranking, before Tick Matches.
        QWidget::setTabOrder(previous, add);
        previous = add;
    }
    QWidget::setTabOrder(previous, tick_);
}

// Does nothing unless some competency or project is a strong match, so an ad with no strong match
// never unticks the current choices. Otherwise the record from matching::tick_matches replaces any
// earlier one.
void MatchWindow::tick_matches() {
    if (!result_) return;
    const bool any_strong =
        std::any_of(result_->items.begin(), result_->items.end(), [](const matching::RankedItem& item) {
            return item.strength == matching::Strength::strong &&
                   (item.kind == data::SectionKind::competencies || item.kind == data::SectionKind::projects);
        });
    if (!any_strong) {
        tick_summary_->setText(QStringLiteral(
            "None of your competencies and projects is a strong match for this ad, so nothing was ticked."));
        return;
    }
    tick_record_ = matching::tick_matches(*result_, host_.current_resume(), host_.item_flags());
    QStringList names;
    for (const selection::ItemKey& key : tick_record_->ticked) names << ui::to_qstring(key.second);
    const qsizetype count = names.size();
    QString text = count == 1 ? QStringLiteral("Ticked 1 strong match: ")
                              : QStringLiteral("Ticked %1 strong matches: ").arg(count);
    text += names.join(QStringLiteral("; ")) + QLatin1Char('.');
    if (tick_record_->cleared > 0)
        text += tick_record_->cleared == 1
                    ? QStringLiteral(" Unticked 1 other competency or project.")
                    : QStringLiteral(" Unticked %1 other competencies and projects.").arg(tick_record_->cleared);
    tick_summary_->setText(text);
    host_.show_status(text);
    // Untick is offered only when the record lists a changed flag.
    untick_->setEnabled(!tick_record_->changed.empty());
}

// Restores the flags from the record, then drops it, so a second press finds no record and does
// nothing. The count shown is the one matching::untick_again returns.
void MatchWindow::untick_again() {
    if (!tick_record_) return;
    const std::size_t restored = matching::untick_again(*tick_record_, host_.item_flags());
    forget_tick();
    const QString text = restored == 1
                             ? QStringLiteral("Put 1 tick back as it was before Tick Matches.")
                             : QStringLiteral("Put %1 ticks back as they were before Tick Matches.").arg(restored);
    tick_summary_->setText(text);
    host_.show_status(text);
}

void MatchWindow::forget_tick() {
    tick_record_.reset();
    untick_->setEnabled(false);
}

// When the host reports that the term was not saved, the button stays as it was for another try,
// and any tick record is kept.
void MatchWindow::add_to_competencies(const QString& term, QPushButton* button) {
    if (!host_.add_competency(term.toStdString())) {
        tick_summary_->setText(QStringLiteral("Could not add ") + quoted(term) +
                               QStringLiteral(" to Core Competencies."));
        return;
    }
    // Saving rebuilds the main window with every tick back at its default: there is nothing left to take back.
    forget_tick();
    // The button is disabled and relabelled, with a matching accessible name, so the same term
    // cannot be added twice from this row.
    button->setEnabled(false);
    button->setText(QStringLiteral("Added"));
    button->setAccessibleName(QStringLiteral("Added: ") + term);
    const QString text = QStringLiteral("Added ") + quoted(term) + QStringLiteral(" to Core Competencies.");
    tick_summary_->setText(text);
    host_.show_status(text);
}

}  // namespace quillory::app
