// "Match Job Ad…" and its window.
#include "app/match_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include "data/master_resume.h"
#include "gui_fixture.h"
#include "json/reader.h"
#include "support/accessibility.h"

using namespace quillory;
using quillory::testing::GuiFixture;

namespace {

// Kafka appears in the objective, a competency, a project and an experience detail. Gardening,
// knitting and baking have nothing to do with the ad.
const char* resume_text = R"([
    {"title": "Personal Information", "content": ["Ann Example"]},
    {"title": "Objective", "content": ["Build Kafka platforms", "Teach"]},
    {"title": "Core Competencies", "content": ["Kafka", "Gardening", "Event sourcing", "Machine learning"]},
    {"title": "Technical Projects", "content": ["Kafka connector for PostgreSQL, written for a knitting club", "Knitting patterns"]},
    {"title": "Professional Experience", "content": [{"subtitle": "Baker", "details": ["Baked bread"]},
                                                     {"subtitle": "Engineer", "details": ["Ran Kafka clusters"]}]}
])";

// The ad asks for Kafka and event sourcing, which the resume has, and for Terraform, which it
// lacks. "learning" also appears in the resume's "Machine learning".
const char* ad_text =
    "Requirements\n"
    "- Kafka in production and event sourcing\n"
    "- Terraform, and more Terraform\n"
    "- A culture of learning\n";

class MatchJobAd : public GuiFixture {
protected:
    // Clicks the main window's button, then looks for the MatchWindow among the root's
    // descendants. It returns null if none was made, and otherwise shows and activates it and runs
    // events so that focus settles.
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
    // Presses Match and waits for the result to be shown.
    bool match(app::MatchWindow* window, const QString& ad) {
        // The spy is made before the click so that a result emitted at once is still counted.
        QSignalSpy finished(window, &app::MatchWindow::match_finished);
        window->ad_field()->setPlainText(ad);
        QTest::mouseClick(window->findChild<QPushButton*>("match_button"), Qt::LeftButton);
        // A count already above zero means matching finished during the click. Otherwise it waits
        // up to 10 seconds and returns false if no result came.
        const bool done = finished.count() > 0 || finished.wait(10'000);
        QCoreApplication::processEvents();
        return done;
    }
    // The check box of a competency or project, named by the label beside it.
    QCheckBox* item_box(const QString& text) const {
        // Searches the item check boxes of the main window's scrollable frame and matches on
        // accessible name. It records a test failure and returns null when none matches.
        for (auto* box : gui->scrollable_frame->findChildren<QCheckBox*>("item_check"))
            if (box->accessibleName() == text) return box;
        ADD_FAILURE() << "no check box for " << text.toStdString();
        return nullptr;
    }
    // The controls that Tab visits from `first` on, in order, until it comes round again.
    static QList<QWidget*> tab_order(QWidget* first) {
        // The list starts with `first`. Only widgets that take Tab focus, are enabled and are
        // visible in first's window are added, in focus chain order.
        QList<QWidget*> order{first};
        for (QWidget* next = first->nextInFocusChain(); next != first; next = next->nextInFocusChain())
            if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(first->window()))
                order << next;
        return order;
    }
    static QStringList missing_skills(app::MatchWindow* window) {
        QStringList out;
        // Reads the labels named missing_skill in the window's missing area, in their child order.
        for (auto* label : window->missing_area()->findChildren<QLabel*>("missing_skill")) out << label->text();
        return out;
    }
    static QPushButton* add_button(app::MatchWindow* window, const QString& skill) {
        // Every button has the same visible text, so the skill is told apart by the ": <skill>"
        // ending of its accessible name.
        for (auto* button : window->missing_area()->findChildren<QPushButton*>("add_competency_button"))
            if (button->accessibleName().endsWith(QStringLiteral(": ") + skill)) return button;
        ADD_FAILURE() << "no button for " << skill.toStdString();
        return nullptr;
    }
    // Whether the ranked view marks the first occurrence of `words`.
    static bool marked(app::MatchWindow* window, const QString& words) {
        // find() returns a cursor that selects the first occurrence, or a null cursor when the
        // words are absent.
        const QTextCursor found = window->ranked_view()->document()->find(words);
        if (found.isNull()) return false;
        QTextCursor inside(window->ranked_view()->document());
        // charFormat() reports the format of the character just before the cursor, so moving one
        // past the start reads the first found character.
        inside.setPosition(found.selectionStart() + 1);
        // Any background brush counts as marked.
        return inside.charFormat().background().style() != Qt::NoBrush;
    }
    std::string saved_data() const {
        // Reads the whole saved data file; a missing file gives an empty string.
        std::ifstream in(program() / "data.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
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
    // Before any match, both Tick Matches and its undo are disabled.
    EXPECT_FALSE(window->tick_button()->isEnabled()) << "nothing to tick before a match";
    EXPECT_FALSE(window->untick_button()->isEnabled()) << "nothing to take back";

    ASSERT_TRUE(match(window, ad_text));
    EXPECT_TRUE(quillory::testing::unnamed_controls(window).isEmpty())
        << quillory::testing::unnamed_controls(window).join(", ").toStdString();
    // Tab goes from the ad to Match, through the results in the order they are shown, each
    // missing skill's button, then Tick Matches.
    QList<QWidget*> expected{window->ad_field(), window->findChild<QPushButton*>("match_button"), window->ranked_view()};
    for (auto* add : window->missing_area()->findChildren<QPushButton*>("add_competency_button")) expected << add;
    expected << window->tick_button();
    EXPECT_EQ(tab_order(window->ad_field()), expected);
    ASSERT_GE(expected.size(), 5);
    // Index 3 is the first add button, right after the ad field, Match and the ranked view.
    EXPECT_EQ(expected[3]->accessibleName(), "Add to Core Competencies: Terraform")
        << "the same visible label on every row, told apart by the skill beside it";
}

TEST_F(MatchJobAd, MatchShowsTheItemsBySectionWithAPlainStrengthAndWhatIsMissing) {
    write_data(resume_text);
    start();
    auto* window = open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(match(window, ad_text));

    const QString shown = window->ranked_view()->toPlainText();
    // Empty lines are dropped so that headings, strengths and item texts can be located by index.
    const QStringList lines = shown.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Headings of sections, each followed by its items: a strength, then the item's text.
    const int competencies = lines.indexOf(QStringLiteral("Core Competencies"));
    const int projects = lines.indexOf(QStringLiteral("Technical Projects"));
    ASSERT_GE(competencies, 0) << shown.toStdString();
    ASSERT_GE(projects, 0) << shown.toStdString();
    // Sections are ordered by their best match, so Core Competencies comes before Technical
    // Projects.
    EXPECT_LT(competencies, projects) << "the section of the best match first";
    // Kafka first: the ad asks for it and the experience shows it put to work.
    EXPECT_EQ(lines.mid(competencies + 1, 4),
              (QStringList{"Strong match", "Kafka", "Matched words: Kafka", "Strong match"}));
    EXPECT_TRUE(lines.contains(QStringLiteral("Some match"))) << "the project names Kafka among much else";
    EXPECT_FALSE(shown.contains(QStringLiteral("score"))) << "no raw number";
    for (const char* nothing : {"Gardening", "Knitting patterns", "Baker", "Machine learning"})
        EXPECT_FALSE(lines.contains(QString::fromUtf8(nothing))) << nothing;
    EXPECT_TRUE(marked(window, "Event sourcing"));
    EXPECT_TRUE(marked(window, "Kafka"));
    // Only the words matched against the ad are highlighted. "clusters" is in a shown item but not
    // in the ad.
    EXPECT_FALSE(marked(window, "clusters"));

    EXPECT_EQ(missing_skills(window), (QStringList{"Terraform"}));
    // Four items match and two of them strongly, Kafka and Event sourcing, stated in words rather
    // than as a score.
    EXPECT_TRUE(window->summary()->text().startsWith(QStringLiteral("4 items of your resume match the ad, 2 of them strongly.")))
        << window->summary()->text().toStdString();
    EXPECT_TRUE(window->tick_button()->isEnabled());
}

TEST_F(MatchJobAd, MatchingRunsApartAndANewMatchReplacesARunningOne) {
    write_data(resume_text);
    start();
    auto* window = open();
    ASSERT_NE(window, nullptr);
    QSignalSpy finished(window, &app::MatchWindow::match_finished);

    // A long ad takes a while: the window answers at once and says it is working.
    QString slow;
    while (slow.size() < 3'000'000) slow += QStringLiteral("Gardening with rakes and spades in the rain.\n");
    window->ad_field()->setPlainText(slow);
    QTest::mouseClick(window->findChild<QPushButton*>("match_button"), Qt::LeftButton);
    // The click returns while the match is still running, and the window reports it as matching.
    EXPECT_TRUE(window->matching());
    EXPECT_EQ(window->summary()->text(), QStringLiteral("Matching…"));
    EXPECT_FALSE(window->tick_button()->isEnabled()) << "no ticking while the result is not there";

    // Pressed again with another ad: only the second result is shown.
    window->ad_field()->setPlainText(QString::fromUtf8(ad_text));
    // A second press with the real ad while the first run is still going.
    QTest::mouseClick(window->findChild<QPushButton*>("match_button"), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(20'000));
    QTest::qWait(200);
    // The short wait gives a late result from the first run a chance to arrive. Only one finished
    // signal may come, carrying the second ad's result.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(window->matching());
    EXPECT_EQ(missing_skills(window), (QStringList{"Terraform"}));
    EXPECT_FALSE(window->ranked_view()->toPlainText().contains(QStringLiteral("Gardening")));
}

TEST_F(MatchJobAd, TickMatchesTicksTheStrongMatchesSaysWhichAndUntickPutsThemBack) {
    write_data(resume_text);
    start();
    // Choices made before: a competency ticked, an experience item and the projects section unticked.
    item_box("Gardening")->click();
    ASSERT_TRUE(item_box("Gardening")->isChecked());
    auto experience = section_rows().at(4)->findChildren<QCheckBox*>("item_check");
    experience.at(0)->click();
    section_rows().at(3)->findChild<QCheckBox*>("section_check")->click();
    gui->set_selected_objective("Teach");
    std::map<selection::ItemKey, bool> before;
    // Records every item flag so that the undo can be checked against it item by item.
    for (const auto& [key, flag] : gui->selection.subsection_vars) before[key] = flag->get();

    auto* window = open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(match(window, ad_text));
    QTest::mouseClick(window->tick_button(), Qt::LeftButton);

    // Only strong matches are ticked. The other competencies and project items are unticked,
    // including the project that is only a partial match.
    EXPECT_TRUE(item_box("Kafka")->isChecked());
    EXPECT_TRUE(item_box("Event sourcing")->isChecked());
    EXPECT_FALSE(item_box("Gardening")->isChecked());
    EXPECT_FALSE(item_box("Machine learning")->isChecked());
    EXPECT_FALSE(item_box("Kafka connector for PostgreSQL, written for a knitting club")->isChecked()) << "some match only";
    EXPECT_FALSE(item_box("Knitting patterns")->isChecked());
    // Everything else as it was.
    EXPECT_FALSE(experience.at(0)->isChecked());
    EXPECT_TRUE(experience.at(1)->isChecked());
    EXPECT_FALSE(section_rows().at(3)->findChild<QCheckBox*>("section_check")->isChecked());
    EXPECT_EQ(gui->selection.selected_objective, "Teach");
    // Said in the Match window, where the person is looking, and on the main window's status line.
    const QString said = QStringLiteral("Ticked 2 strong matches: Kafka; Event sourcing. Unticked 4 other competencies "
                                        "and projects.");
    EXPECT_EQ(window->tick_summary()->text(), said);
    EXPECT_EQ(gui->status_line->text(), said);
    ASSERT_TRUE(window->untick_button()->isEnabled());

    QTest::mouseClick(window->untick_button(), Qt::LeftButton);
    // Untick puts every item flag back to its value from before Tick Matches.
    for (const auto& [key, flag] : gui->selection.subsection_vars) EXPECT_EQ(flag->get(), before[key]) << key.second;
    EXPECT_TRUE(item_box("Gardening")->isChecked());
    EXPECT_EQ(window->tick_summary()->text(), QStringLiteral("Put 3 ticks back as they were before Tick Matches."));
    EXPECT_FALSE(window->untick_button()->isEnabled()) << "nothing more to take back";
}

TEST_F(MatchJobAd, AddToCoreCompetenciesSavesTheSkillAndMakesTheSectionWhenItIsMissing) {
    struct Case {
        const char* resume;
        const char* after;  // the record that the new competency's section follows
    };
    // With an Objective present, the new Core Competencies entry follows it. Without competencies
    // or an objective, a new section goes after Technical Projects.
    const Case cases[] = {
        {resume_text, "Objective"},
        {R"([{"title": "Personal Information", "content": ["Ann Example"]},
             {"title": "Technical Projects", "content": ["Kafka connector"]}])",
         "Technical Projects"},
    };
    for (const Case& c : cases) {
        write_data(c.resume);
        start();
        auto* window = open();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(match(window, ad_text));
        QPushButton* add = add_button(window, QStringLiteral("Terraform"));
        ASSERT_NE(add, nullptr);
        // Clicking the add button saves at once, so the file is parsed right after the click.
        QTest::mouseClick(add, Qt::LeftButton);

        const auto saved = data::parse_master_resume(saved_data());
        ASSERT_TRUE(saved.ok()) << saved.error();
        const auto section = std::find_if(saved->begin(), saved->end(), [](const data::SectionPtr& record) {
            return *data::title_of(*record) == data::competencies_title;
        });
        ASSERT_NE(section, saved->end());
        const json::Array& content = *data::content_of(**section);
        // The skill is appended as the last entry of the section's content.
        EXPECT_EQ(std::string(*content.back().as_string()), "Terraform");
        // The record just before the competencies section names where that section sits.
        EXPECT_EQ(*data::title_of(**std::prev(section)), c.after);
        EXPECT_EQ(gui->master_resume.size(), saved->size()) << "the main window shows what was saved";
        // The button turns into a disabled "Added" so the skill cannot be added twice.
        EXPECT_FALSE(add->isEnabled());
        EXPECT_EQ(add->text(), QStringLiteral("Added"));
        EXPECT_EQ(window->tick_summary()->text(), QStringLiteral("Added “Terraform” to Core Competencies."));
        // Closes the window and lets it go before the next case writes new data and starts again.
        window->close();
        settle();
    }
}

TEST_F(MatchJobAd, AnAddedSkillKeepsThePanelsTicksAndUndoTakesItBack) {
    write_data(resume_text);
    start();
    // The file's bytes before the add, which Undo must restore exactly.
    const std::string before = saved_data();
    QCheckBox* gardening = item_box(QStringLiteral("Gardening"));
    ASSERT_NE(gardening, nullptr);
    gardening->click();
    ASSERT_TRUE(gardening->isChecked());
    auto* window = open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(match(window, ad_text));
    QPushButton* add = add_button(window, QStringLiteral("Terraform"));
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    EXPECT_NE(saved_data().find("Terraform"), std::string::npos);
    // The save rebuilds from the file, yet a tick the user made earlier survives it.
    EXPECT_TRUE(item_box(QStringLiteral("Gardening"))->isChecked()) << "the save keeps the user's ticks";
    auto* undo = find<QPushButton>("undo_button");
    // The add is recorded as an undo step named after the skill and its section.
    EXPECT_EQ(undo->toolTip(), QStringLiteral("Undo: Add Terraform to Core Competencies"));
    QTest::mouseClick(undo, Qt::LeftButton);
    settle();
    EXPECT_EQ(saved_data(), before);
    EXPECT_TRUE(item_box(QStringLiteral("Gardening"))->isChecked());
}

TEST_F(MatchJobAd, AnAdWithoutWordsOrTooLargeSaysSoAndTicksNothing) {
    write_data(resume_text);
    start();
    auto* window = open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(match(window, ad_text));
    // An empty ad, whitespace only, common words with a number and punctuation, and replacement
    // and control characters all count as having no words.
    for (const QString& ad : {QString(), QStringLiteral("  \n\t"), QStringLiteral("the and of, 2024!"),
                              QString::fromUtf8("\xef\xbf\xbd\xef\xbf\xbd \x01\x02")}) {
        // Each empty ad follows a real match, so the check below shows that the earlier result is
        // cleared.
        ASSERT_TRUE(match(window, ad));
        EXPECT_EQ(window->summary()->text(),
                  "The ad has no words to match. Paste the text of a job ad above, then press Match.");
        EXPECT_TRUE(window->ranked_view()->toPlainText().isEmpty());
        EXPECT_TRUE(missing_skills(window).isEmpty());
        EXPECT_FALSE(window->tick_button()->isEnabled()) << "the earlier match is not ticked by mistake";
    }
    QString huge;
    while (huge.size() < 6 * 1024 * 1024) huge += QString(63, QLatin1Char('a')) + QLatin1Char('\n');
    huge.truncate(6 * 1024 * 1024);
    window->ad_field()->setPlainText(huge);
    QTest::mouseClick(window->findChild<QPushButton*>("match_button"), Qt::LeftButton);
    // Too large an ad is refused at once, without starting a background match.
    EXPECT_FALSE(window->matching());
    EXPECT_EQ(window->summary()->text(), QStringLiteral("The ad is 6.0 MB; matching takes ads of up to 5 MB. Keep only "
                                                        "the text of the ad and try again."));
}
