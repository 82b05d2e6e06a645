/*
 * Tests how an advertisement is read: heading lines are sorted into ad parts, list markers are
 * told from other leading text, each term and phrase of an ad gets the part it mostly stands in
 * and a count of times it is asked for, and word weights come from a per-language specificity
 * table that also splits German compounds. ReadAd builds the pieces in the order the reader needs
 * them: a tokenizer, then a skill list and specificity table made from it, then the profile read
 * with both, and a stemmer used only for lookups. Words are looked up through comparable_stem, so
 * a test can name a term as the ad writes it and still reach the stem the profile is keyed on.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "matching/ad_parts.h"
#include "matching/ad_profile.h"
#include "matching/skills.h"
#include "matching/term_weight.h"
#include "matching/word_form.h"

using namespace quillory::matching;

namespace {

// An ad read in its language, with its terms looked up by how the ad writes them.
struct ReadAd {
    // Members are initialised in declaration order, and that order is the one each step needs: the
    // table is built from the tokenizer, and the profile reads the text with both tokenizer and
    // table, so moving a field above the ones it uses would hand it an unbuilt object. The value
    // of each create call is taken without a check.
    explicit ReadAd(std::string text_in, Language language = Language::en)
        : text(std::move(text_in)),
          tokenizer(std::move(Tokenizer::create(language)).value()),
          table(language, SkillList::of(tokenizer)),
          profile(AdProfile::read(tokenizer, table, text)),
          stemmer(std::move(Stemmer::create(language)).value()) {}

    // The word is stemmed exactly as the profile keyed its terms, so a test can pass "butchery" as
    // written and still find the ad's term. A word the ad never used gives no_term and so a null
    // pointer, which is why callers assert non-null before reading through it. The pointer points
    // into profile and lives as long as this ReadAd.
    const AdTerm* term(std::string_view word) {
        const TermId id = profile.id_of(comparable_stem(stemmer, word));
        return id == no_term ? nullptr : &profile.term(id);
    }
    // The phrase the ad writes as `written`, by its terms.
    const AdPhrase* phrase(std::string_view written) {
        // The phrase map is keyed on the sequence of token terms, so the written phrase is run
        // through the same tokenizer to rebuild that key. A phrase whose tokens differ in any way,
        // such as one with an extra trailing word, is a different key and gives null.
        std::vector<std::string> terms;
        for (const Token& token : tokenizer.tokenize(written)) terms.push_back(token.term);
        const auto found = profile.phrases().find(terms);
        return found == profile.phrases().end() ? nullptr : &found->second;
    }

    std::string text;
    Tokenizer tokenizer;
    SpecificityTable table;
    AdProfile profile;
    Stemmer stemmer;
};

}  // namespace

// heading_kind takes a line already lowered and stripped of accents, and gives the ad part it
// heads or nullopt. The cases cover headings in English, German, Portuguese, Spanish and French,
// including ones that name an employer around fixed words, as in "about ..." or "what ... offers".
TEST(AdHeadings, AreToldByTheirWholeWordsInFiveLanguages) {
    struct Case {
        const char* line;  // lower case without accents, as the reader gives it
        std::optional<AdPart> part;
    };
    const Case cases[] = {
        {"how to apply", AdPart::apply},
        {"apply", AdPart::apply},
        {"so bewerben sie sich", AdPart::apply},
        {"equal opportunity", AdPart::apply},
        {"nice to have", AdPart::nice_to_have},
        {"preferred qualifications", AdPart::nice_to_have},
        {"diferenciais", AdPart::nice_to_have},
        {"pay", AdPart::benefits},
        {"pay and benefits", AdPart::benefits},
        {"what copperline foods offers", AdPart::benefits},
        {"das bieten wir", AdPart::benefits},
        {"\xC2\xBFque ofrecemos?", AdPart::benefits},
        {"ce que nous proposons", AdPart::benefits},
        {"company overview", AdPart::company},
        {"about brightwell", AdPart::company},
        {"essential functions", AdPart::role},
        {"principais atividades", AdPart::role},
        {"about the role", AdPart::role},
        {"position overview", AdPart::role},
        {"sobre a vaga", AdPart::role},
        {"deine rolle", AdPart::role},
        {"must have", AdPart::requirements},
        {"what you'll need", AdPart::requirements},
        {"about you", AdPart::requirements},
        // A word inside another is not that word; a line with a number is the title's, not a heading.
        {"payroll", std::nullopt},
        {"full-time, 4 days a week plus tronc", std::nullopt},
        {"kafka and flink", std::nullopt},
    };
    // Streaming the line into the failure message makes a failing case name itself among the many
    // in the table.
    for (const Case& c : cases) EXPECT_EQ(heading_kind(c.line), c.part) << c.line;
}

// opens_list_item is given the text and the offset of its first word, and decides from what stands
// before that word. A dash, a bullet or a number with a dot counts as a marker; leading spaces
// alone, a bracketed word, or the multi-byte lead of the question case do not.
TEST(AdHeadings, AListMarkerOpensAnItemAnOpeningQuestionMarkDoesNot) {
    struct Case {
        const char* text;
        bool item;
    };
    const Case cases[] = {
        {"- SQL", true},
        {"  \xE2\x80\xA2 SQL", true},
        {"1. SQL", true},
        {"SQL", false},
        {"  SQL", false},
        {"\xC2\xBFQu\xC3\xA9 buscamos?", false},
        {"(optional) SQL", false},
    };
    for (const Case& c : cases) {
        const std::string_view text = c.text;
        // The first 'S' or 'Q' is the start of the first word in every case: "(optional)" holds
        // neither letter in upper case, so its offset lands on "SQL", and in the question case it
        // lands on the 'Q' after the lead bytes.
        const std::size_t first_word = text.find_first_of("SQ");
        EXPECT_EQ(opens_list_item(text, first_word), c.item) << c.text;
    }
}

// With no headings, each sentence is classed by its own words: the sentences about the employer's
// history and suppliers give company, "You will prepare..." gives role, and "You should be
// confident..." gives requirements. Each term then carries the part it stands in best.
TEST(AdParts, TextWithoutHeadingsIsToldSentenceBySentence) {
    ReadAd ad(
        "Chef de Partie\n"
        "The Gannet & Thistle, Edinburgh\n"
        "\n"
        "The Gannet & Thistle opened in 2016. We buy fish daily from boats landing at Eyemouth, and our Sunday Fish "
        "Club sells out most weeks.\n"
        "You will prepare every fish course and keep the larder section ready for service. You should be confident "
        "with fish butchery and know your way around sous vide cooking.\n"
        "We pay \xC2\xA3" "34,000 a year plus a pension and 28 days of holiday.\n"
        "To apply, email your CV to kitchen@gannet.example and we will invite you for an interview.\n");
    struct Case {
        const char* word;
        AdPart part;
    };
    const Case cases[] = {
        {"Eyemouth", AdPart::company},      {"Sunday", AdPart::company},        {"larder", AdPart::role},
        {"butchery", AdPart::requirements}, {"sous", AdPart::requirements},
    };
    for (const Case& c : cases) {
        const AdTerm* term = ad.term(c.word);
        ASSERT_NE(term, nullptr) << c.word;
        EXPECT_EQ(term->best_part, c.part) << c.word;
    }
    // The pay and the way to apply weigh as little as what the employer says of itself.
    for (const char* word : {"pension", "interview"}) {
        ASSERT_NE(ad.term(word), nullptr) << word;
        // The check is a ceiling only: the part each term lands in must weigh no more than
        // benefits does under part_weight, whichever part that is.
        EXPECT_LE(part_weight(ad.term(word)->best_part), part_weight(AdPart::benefits)) << word;
        EXPECT_EQ(ad.term(word)->outside_employer, 0u) << word;
    }
    // A place named in a sentence about the employer keeps an outside_employer count of zero, the
    // same as the pay and apply terms above.
    EXPECT_EQ(ad.term("Eyemouth")->outside_employer, 0u) << "the employer's own places are not the job's";
}

// Each case puts the asked-for run behind a cue such as "Working knowledge of", "Kenntnisse in" or
// "maîtrise de", or in a list under a MUST HAVE heading. Its phrase must then have a positive
// asked count and requirements as its best part, while a phrase the ad only uses, like "biweekly
// payroll", is found but has an asked count of zero.
TEST(AdCueWords, MarkWhatTheAdAsksForWhereverItStands) {
    struct Case {
        const char* ad;
        Language language;
        const char* asked;      // a run of words the ad asks for, whole
        const char* not_asked;  // words it only uses ("" for none)
    };
    const Case cases[] = {
        {"Working knowledge of the tip credit and tip reporting. Process biweekly payroll.", Language::en,
         "tip credit", "biweekly payroll"},
        {"MUST HAVE\n- Tanker endorsement.\n- Bottom loading experience on petroleum tankers.\n", Language::en,
         "Bottom loading", ""},
        {"MUST HAVE\n- Tanker endorsement.\n", Language::en, "Tanker endorsement", ""},
        {"Sie haben sichere Kenntnisse in SAP EWM und Erfahrung mit Gefahrgut nach ADR in unserem Lager.",
         Language::de, "SAP EWM", ""},
        {"Vous avez une bonne maîtrise de la chaîne du froid et vous gérez les stocks du rayon.", Language::fr,
         "chaîne du froid", ""},
    };
    for (const Case& c : cases) {
        ReadAd ad(c.ad, c.language);
        const AdPhrase* asked = ad.phrase(c.asked);
        ASSERT_NE(asked, nullptr) << c.ad;
        EXPECT_GT(asked->asked, 0u) << c.asked;
        EXPECT_EQ(asked->best_part, AdPart::requirements) << c.asked;
        // An empty not_asked string has a zero first character, so those cases skip the second
        // check.
        if (*c.not_asked) {
            const AdPhrase* used = ad.phrase(c.not_asked);
            ASSERT_NE(used, nullptr) << c.not_asked;
            EXPECT_EQ(used->asked, 0u) << c.not_asked;
        }
    }
    // What says how well or how long is no part of the skill: "solid", "experience", "years".
    ReadAd qualified("You bring 3+ years of solid full-cycle payroll experience.");
    EXPECT_NE(qualified.phrase("full-cycle payroll"), nullptr);
    EXPECT_EQ(qualified.phrase("full-cycle payroll experience"), nullptr);
}

// table.of(...).as_word gives a stem's weight as a word. An everyday word must weigh under 0.1 and
// a dictionary-only word more than three times that, so with an everyday weight of 0.05 a rare
// word needs more than 0.15.
TEST(WordCommonness, OtherLanguagesHaveEverydayGeneralAndRareWords) {
    struct Case {
        Language language;
        const char* everyday;  // on the shipped list of everyday words
        const char* rare;      // in the dictionary only
        const char* form;      // a form the stemmer keeps apart from its dictionary word
    };
    const Case cases[] = {
        {Language::fr, "travail", "motricité", "encadrez"},
        {Language::es, "trabajo", "conciliación", "inscríbete"},
        {Language::pt, "semana", "cromatografia", "situações"},
        {Language::de, "Arbeit", "Tachograf", ""},
    };
    for (const Case& c : cases) {
        Tokenizer tokenizer = std::move(Tokenizer::create(c.language)).value();
        const SpecificityTable table(c.language, SkillList::of(tokenizer));
        Stemmer stemmer = std::move(Stemmer::create(c.language)).value();
        const double everyday = table.of(comparable_stem(stemmer, c.everyday), false).as_word;
        const double rare = table.of(comparable_stem(stemmer, c.rare), false).as_word;
        EXPECT_LT(everyday, 0.1) << c.everyday;
        EXPECT_GT(rare, 3 * everyday) << c.rare;
        // The German case leaves form empty, so only the other three languages check an inflected
        // form.
        if (*c.form) {
            // Known by its dictionary word, it weighs as an ordinary word does, well below an unknown one.
            EXPECT_LT(table.of(comparable_stem(stemmer, c.form), false).as_word, 0.5) << c.form;
        }
    }
}

// compound_parts splits a German stem into a modifier and a head; a plain word yields an empty
// head. Across an ad, compound_kin_of finds a term that shares a part of a compound with the given
// stem, or gives no_term when none does.
TEST(GermanCompounds, AreTheirWordsAndMatchThoseThatShareOne) {
    Tokenizer tokenizer = std::move(Tokenizer::create(Language::de)).value();
    const SpecificityTable table(Language::de, SkillList::of(tokenizer));
    Stemmer stemmer = std::move(Stemmer::create(Language::de)).value();
    const SpecificityTable::Parts parts = table.compound_parts(comparable_stem(stemmer, "Tachografendaten"));
    EXPECT_EQ(parts.modifier, comparable_stem(stemmer, "Tachograf"));
    EXPECT_TRUE(table.compound_parts(comparable_stem(stemmer, "Tachograf")).head.empty()) << "a word, no compound";
    // The table's language decides whether splitting happens: an English table built from the
    // German tokenizer's skill list still gives an empty head for an unstemmed German compound.
    EXPECT_TRUE(SpecificityTable(Language::en, SkillList::of(tokenizer)).compound_parts("tachografendat").head.empty());

    // Neither "Unterverteilungen" nor "Tachografen" occurs in this sentence, so any term they find
    // comes through a shared compound part, while "Gartenarbeit" shares none and must give
    // no_term.
    ReadAd ad("Sie errichten Energieverteilungen und werten die Tachografendaten unserer Fahrzeuge aus.", Language::de);
    for (const char* word : {"Unterverteilungen", "Tachografen"})
        EXPECT_NE(ad.profile.compound_kin_of(comparable_stem(ad.stemmer, word), ad.table), no_term) << word;
    EXPECT_EQ(ad.profile.compound_kin_of(comparable_stem(ad.stemmer, "Gartenarbeit"), ad.table), no_term);
}
