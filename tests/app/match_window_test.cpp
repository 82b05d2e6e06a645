// "Match Job Ad…" and its window.
#include "app/match_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include "gui_fixture.h"
#include "support/accessibility.h"

using namespace quillory;
using quillory::testing::GuiFixture;

namespace {

const char* resume_text = R"([
    {"title": "Personal Information", "content": ["Ann Example"]},
    {"title": "Objective", "content": ["Build Kafka platforms", "Teach"]},
    {"title": "Core Competencies", "content": ["Kafka", "Gardening", "Event sourcing", "Machine learning"]},
    {"title": "Technical Projects", "content": ["Kafka connector for PostgreSQL", "Knitting patterns"]},
    {"title": "Professional Experience", "content": [{"subtitle": "Baker", "details": ["Baked bread"]},
                                                     {"subtitle": "Engineer", "details": ["Ran Kafka clusters"]}]}
])";

const char* ad_text = "We use Kafka for event sourcing, and Terraform. Terraform again; a culture of learning.";

class MatchJobAd : public GuiFixture {
protected:
    app::MatchWindow* open() {
        QTest::mouseClick(find<QPushButton>("match_job_ad_button"), Qt::LeftButton);
        auto* window = root->findChild<app::MatchWindow*>();
        if (window) {
            window->show();
            window->activateWindow();
            QCoreApplication::processEvents();
        }
        return window;
    }
    void match(app::MatchWindow* window, const QString& ad) {
        window->ad_field()->setPlainText(ad);
        QTest::mouseClick(window->findChild<QPushButton*>("match_button"), Qt::LeftButton);
    }
    // The check box of a competency or project, named by the label beside it.
    QCheckBox* item_box(const QString& text) const {
        for (auto* box : gui->scrollable_frame->findChildren<QCheckBox*>("item_check"))
            if (box->accessibleName() == text) return box;
        ADD_FAILURE() << "no check box for " << text.toStdString();
        return nullptr;
    }
    // The controls that Tab visits from `first` on, in order, until it comes round again.
    static QList<QWidget*> tab_order(QWidget* first) {
        QList<QWidget*> order{first};
        for (QWidget* next = first->nextInFocusChain(); next != first; next = next->nextInFocusChain())
            if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisible()) order << next;
        return order;
    }
    static QStringList list_texts(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // Whether the ranked view marks the first occurrence of `words`.
    static bool marked(app::MatchWindow* window, const QString& words) {
        const QTextCursor found = window->ranked_view()->document()->find(words);
        if (found.isNull()) return false;
        QTextCursor inside(window->ranked_view()->document());
        inside.setPosition(found.selectionStart() + 1);
        return inside.charFormat().background().style() != Qt::NoBrush;
    }
};

}  // namespace

TEST_F(MatchJobAd, TheButtonOpensAKeyboardReadyNamedWindow) {
    write_data(resume_text);
    start();
    auto* button = find<QPushButton>("match_job_ad_button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Match Job Ad…"));
    auto* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowTitle(), "Match Job Ad");
    EXPECT_EQ(window->focusWidget(), window->ad_field()) << "the ad field has the focus";
    EXPECT_EQ(window->ad_field()->accessibleName(), "Paste the job ad here:");
    EXPECT_TRUE(quillory::testing::unnamed_controls(window).isEmpty())
        << quillory::testing::unnamed_controls(window).join(", ").toStdString();
    EXPECT_FALSE(window->tick_button()->isEnabled()) << "nothing to tick before a match";

    // Tab goes from the ad to Match, and on through the results in the order they are shown.
    window->tick_button()->setEnabled(true);
    const QList<QWidget*> expected{window->ad_field(), window->findChild<QPushButton*>("match_button"),
                                   window->ranked_view(), window->missing_list(), window->tick_button()};
    EXPECT_EQ(tab_order(window->ad_field()), expected);
}

TEST_F(MatchJobAd, MatchRanksMarksTheSharedWordsAndListsWhatIsMissing) {
    write_data(resume_text);
    start();
    auto* window = open();
    ASSERT_NE(window, nullptr);
    match(window, ad_text);

    // Each item is its section and score on one line, then its text; the rarer phrase first, then equal
    // scores in stored order. Gardening shares nothing, and one word of a phrase is not a match.
    const QStringList lines = window->ranked_view()->toPlainText().split(QLatin1Char('\n'));
    QStringList headings;
    QStringList first_lines;
    for (int i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].contains(QStringLiteral("score "))) {
            headings << lines[i];
            first_lines << lines[i + 1];
        }
    EXPECT_EQ(first_lines, (QStringList{"Event sourcing", "Kafka", "Kafka connector for PostgreSQL", "Engineer"}));
    ASSERT_EQ(headings.size(), 4);
    EXPECT_EQ(headings[0].simplified(), "Core Competencies score 4.4") << "2 ln(1 + 8/1), eight items";
    EXPECT_EQ(headings[3].simplified(), "Professional Experience score 1.3") << "ln(1 + 8/3)";
    const auto at = [&](const char* text) { return lines.indexOf(QString::fromUtf8(text)); };
    EXPECT_EQ(at("Matched words: Event sourcing"), 2);
    EXPECT_TRUE(marked(window, "Event sourcing"));
    EXPECT_TRUE(marked(window, "Kafka"));
    EXPECT_FALSE(marked(window, "clusters"));

    EXPECT_EQ(list_texts(window->missing_list()), (QStringList{"Terraform, twice", "use, once", "culture, once"}));
    EXPECT_EQ(window->summary()->text(), "4 items of your resume share words with the ad.");
    EXPECT_TRUE(window->tick_button()->isEnabled());
}

TEST_F(MatchJobAd, TickMatchesSetsMatchedCompetenciesAndProjectsOnlyAndSaysHowMany) {
    write_data(resume_text);
    start();
    // Choices made before: a competency ticked, an experience item and the projects section unticked.
    item_box("Gardening")->click();
    ASSERT_TRUE(item_box("Gardening")->isChecked());
    auto experience = section_rows().at(4)->findChildren<QCheckBox*>("item_check");
    experience.at(0)->click();
    section_rows().at(3)->findChild<QCheckBox*>("section_check")->click();
    gui->set_selected_objective("Teach");

    auto* window = open();
    ASSERT_NE(window, nullptr);
    match(window, ad_text);
    QTest::mouseClick(window->tick_button(), Qt::LeftButton);

    EXPECT_TRUE(item_box("Kafka")->isChecked());
    EXPECT_TRUE(item_box("Event sourcing")->isChecked());
    EXPECT_FALSE(item_box("Gardening")->isChecked());
    EXPECT_FALSE(item_box("Machine learning")->isChecked());
    EXPECT_TRUE(item_box("Kafka connector for PostgreSQL")->isChecked());
    EXPECT_FALSE(item_box("Knitting patterns")->isChecked());
    EXPECT_TRUE(gui->selection.subsection_vars.at({"Technical Projects", "Kafka connector for PostgreSQL"})->get());
    // Everything else as it was.
    EXPECT_FALSE(experience.at(0)->isChecked());
    EXPECT_TRUE(experience.at(1)->isChecked());
    EXPECT_FALSE(section_rows().at(3)->findChild<QCheckBox*>("section_check")->isChecked());
    EXPECT_EQ(gui->selection.selected_objective, "Teach");
    EXPECT_EQ(gui->status_line->text(),
              "Ticked 3 of 6 competencies and projects (the ones that match the job ad) and unticked the rest.");
}

TEST_F(MatchJobAd, AnAdWithoutWordsSaysSoAndTicksNothing) {
    write_data(resume_text);
    start();
    auto* window = open();
    ASSERT_NE(window, nullptr);
    match(window, ad_text);
    for (const QString& ad : {QString(), QStringLiteral("  \n\t"), QStringLiteral("the and of, 2024!"),
                              QString::fromUtf8("\xef\xbf\xbd\xef\xbf\xbd \x01\x02")}) {
        match(window, ad);
        EXPECT_EQ(window->summary()->text(),
                  "The ad has no words to match. Paste the text of a job ad above, then press Match.");
        EXPECT_TRUE(window->ranked_view()->toPlainText().isEmpty());
        EXPECT_EQ(window->missing_list()->count(), 0);
        EXPECT_FALSE(window->tick_button()->isEnabled()) << "the earlier match is not ticked by mistake";
    }
}

TEST_F(MatchJobAd, AnEmptyResumeMatchesNothingAndHasNothingToTick) {
    write_data("[]");
    start();
    auto* window = open();
    ASSERT_NE(window, nullptr);
    match(window, ad_text);
    EXPECT_EQ(window->summary()->text(), "No item of your resume shares a word with the ad.");
    EXPECT_EQ(window->missing_list()->count(), 7) << "every word of the ad";
    window->tick_matches();
    EXPECT_EQ(gui->status_line->text(), "Your resume has no competencies or projects to tick.");
}
