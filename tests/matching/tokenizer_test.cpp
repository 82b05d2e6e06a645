/*
 * Tests the Tokenizer. terms returns only the tokens kept as search terms, lowercased,
 * accent-folded and stemmed, while tokenize returns every token, including stop words, numbers and
 * joining signs. Each Token keeps byte offsets into the input, a position that also counts
 * left-out words, and flags for shape, sentence or line start, stop word, number, technical form,
 * possessive and elision. Tokenizers are made per Language through create, and detect_language
 * picks one of five languages from a text's function words.
 */
#include "matching/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matching/language.h"

using quillory::matching::Token;
using quillory::matching::Tokenizer;

namespace {

// Shares one tokenizer of the default language across the tests; create returns a result, and its
// value is moved out.
class Tokenizing : public ::testing::Test {
protected:
    std::vector<std::string> terms(std::string_view text) {
        std::vector<std::string> out;
        for (const Token& token : tokenizer.terms(text)) out.push_back(token.term);
        return out;
    }
    // The words as the text writes them.
    std::vector<std::string> words(std::string_view text) {
        std::vector<std::string> out;
        for (const Token& token : tokenizer.terms(text))
            out.emplace_back(text.substr(token.begin, token.end - token.begin));
        return out;
    }

    Tokenizer tokenizer = std::move(Tokenizer::create()).value();
};

using Terms = std::vector<std::string>;

}  // namespace

TEST_F(Tokenizing, FoldsStemsAndKeepsTechnicalTermsWhole) {
    struct Case {
        const char* text;
        Terms terms;
    };
    const Case cases[] = {
        // Plurals and word forms meet at one stem.
        {"Pipelines pipeline PIPELINE", {"pipelin", "pipelin", "pipelin"}},
        {"testing tested tests", {"test", "test", "test"}},
        {"Engineering engineers", {"engin", "engin"}},
        {"modeling modelling", {"model", "model"}},
        {"team's team\u2019s", {"team", "team"}},
        // A hyphen joins nothing: both halves are words of their own.
        {"data-quality real\u2010time", {"data", "qualiti", "real", "time"}},
        // What the word rules would split or swallow.
        {"C++ and C#, F#", {"c++", "c#", "f#"}},
        {"C++17", {"c++"}},
        {"Java+++", {"java"}},
        {"Node.js, Vue.js and ASP.NET", {"node.js", "vue.js", "asp.net"}},
        {"C#/.NET and (.NET)", {"c#", ".net", ".net"}},
        {"wait...Python", {"wait", "python"}},
        {"CI/CD, A/B testing, R&D, AT&T", {"ci/cd", "a/b", "test", "r&d", "at&t"}},
        {"Python/Django and TCP/IP", {"python", "django", "tcp/ip"}},
        {"CM/ECF, ISO/IEC 17025, PL/SQL", {"cm/ecf", "iso/iec", "pl/sql"}},
        {"W-2 and W-2s, I-9", {"w-2", "w-2", "i-9"}},
        {"p99 S3 EC2", {"p99", "s3", "ec2"}},
        // Accents, ligatures, soft hyphens.
        {"R\u00e9sum\u00e9 resume RESUME", {"resum", "resum", "resum"}},
        {"Z\u00fcrich Zurich", {"zurich", "zurich"}},
        {"Stra\u00dfe", {"strass"}},
        {"engi\u00adneering", {"engin"}},
        // Left out: stop words, the advertisement's talk about itself, numbers, abbreviations.
        {"The role is for you and/or your team, e.g. as of 2021 (2.3 times)", {"team", "time"}},
        {"We\u2019re hiring: nice-to-have Kafka", {"kafka"}},
    };
    // The whole list is compared, so a term too many or too few fails as surely as a wrong stem;
    // the input text is printed with any failure.
    for (const Case& c : cases) EXPECT_EQ(terms(c.text), c.terms) << c.text;
}

TEST_F(Tokenizing, TokensPointAtTheWordsAsWritten) {
    // The trailing full stop stays outside CI/CD, and the stop words "and" and "with" have no
    // token here because terms leaves them out.
    EXPECT_EQ(words("Use C++ and .NET with CI/CD."), (Terms{"Use", "C++", ".NET", "CI/CD"}));
    EXPECT_EQ(words("R\u00e9sum\u00e9s, please"), (Terms{"R\u00e9sum\u00e9s"}));
    // The emoji are four-byte UTF-8 sequences and not words, so only café and bar come out; bar's
    // offsets show that counting goes on in bytes across them.
    const std::string text = "\xF0\x9F\x98\x80 caf\u00e9 \xF0\x9F\x98\x80 bar";
    const auto tokens = tokenizer.terms(text);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(text.substr(tokens[1].begin, tokens[1].end - tokens[1].begin), "bar") << "after characters beyond U+FFFF";
}

// Positions advance for every word, kept or not, and for each punctuation mark and line break,
// while the hyphen takes none: machine 0, learning 1, comma 2, event 3, driven 4, design 5, of 6,
// the 7, data 8, line break 9, ops 10.
TEST_F(Tokenizing, PositionsCountLeftOutWordsAndPunctuation) {
    const auto tokens = tokenizer.terms("machine learning, event-driven design of the data\nops");
    std::vector<std::size_t> positions;
    for (const Token& token : tokens) positions.push_back(token.position);
    // machine learning | , | event driven design | of the | data | line break | ops
    EXPECT_EQ(positions, (std::vector<std::size_t>{0, 1, 3, 4, 5, 8, 10}));
}

// k8s and C++ come out technical while Kubernetes and café do not.
TEST_F(Tokenizing, TechnicalTermsAreMarked) {
    const auto tokens = tokenizer.terms("Kubernetes k8s C++ caf\u00e9");
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_FALSE(tokens[0].technical);
    EXPECT_TRUE(tokens[1].technical);
    EXPECT_TRUE(tokens[2].technical);
    EXPECT_FALSE(tokens[3].technical) << "accented letters are letters";
}

TEST_F(Tokenizing, JunkNeverHurts) {
    EXPECT_TRUE(terms("").empty());
    EXPECT_TRUE(terms("   \n\t ,;:!?").empty());
    // Bytes that are not UTF-8 separate words like punctuation.
    EXPECT_EQ(terms("Python\xFFRust\xC3"), (Terms{"python", "rust"}));
    // The NUL byte inside the seven-byte string splits Go from Rust as the invalid bytes above do;
    // building the std::string with an explicit length keeps that byte in.
    EXPECT_EQ(terms(std::string("Go\0Rust", 7)), (Terms{"go", "rust"}));
    // A run of letters too long to be a word is left out, and counts as one.
    EXPECT_EQ(terms(std::string(200, 'x') + " kafka"), (Terms{"kafka"}));

    std::string binary;
    // 7919 is odd, so i*7919 mod 256 runs through every byte value in each 256 steps, mixing valid
    // and broken UTF-8. tokenize must still give offsets inside the text and a non-empty term for
    // every token.
    for (unsigned i = 0; i < 300'000; ++i) binary.push_back(static_cast<char>(i * 7919u % 256u));
    for (const Token& token : tokenizer.tokenize(binary)) {
        EXPECT_LE(token.begin, token.end);
        EXPECT_LE(token.end, binary.size());
        EXPECT_FALSE(token.term.empty());
    }
}

TEST_F(Tokenizing, LongTextsAreCutBetweenWords) {
    // Far past the size of one block: every word is found once, and in order.
    std::string text;
    std::vector<std::size_t> starts;
    // Even i adds pipelines and a line break, odd i adds kafka and a space, 16 bytes a pair and
    // 240,000 bytes in all; the last word, at i = 29999, is kafka.
    for (int i = 0; i < 30'000; ++i) {
        starts.push_back(text.size());
        text += i % 2 ? "kafka " : "pipelines\n";
    }
    const auto tokens = tokenizer.terms(text);
    ASSERT_EQ(tokens.size(), starts.size());
    // Matching each token's begin against the recorded start catches a word cut in two or read
    // twice where the text is split into blocks.
    for (std::size_t i = 0; i < tokens.size(); ++i) ASSERT_EQ(tokens[i].begin, starts[i]) << i;
    EXPECT_EQ(tokens.back().term, "kafka");
    // A line of a single word far longer than a block still ends in its own words.
    const std::string one_line = std::string(100'000, 'y') + " flink";
    EXPECT_EQ(terms(one_line), (Terms{"flink"}));
}

TEST_F(Tokenizing, TokensSayHowAWordIsWrittenAndWhereItStands) {
    const std::string text =
        "Kafka runs here. We use BigQuery, AWS and Go at Acme's office (Brightwell & Co), ISO 20022.";
    std::vector<Token> tokens = tokenizer.tokenize(text);
    // Finds the first token written exactly as word; on a miss it records a failure and returns
    // the first token so the checks that follow still run.
    const auto at = [&](std::string_view word) -> const Token& {
        for (const Token& token : tokens)
            if (text.substr(token.begin, token.end - token.begin) == word) return token;
        ADD_FAILURE() << "no token " << word;
        return tokens.front();
    };
    struct Case {
        const char* word;
        quillory::matching::Shape shape;
        bool sentence_start;
        bool written_as_name;
    };
    using quillory::matching::Shape;
    // The rows show written_as_name true for the mixed and upper shapes and for a capital away
    // from a sentence start, and false for a lower-case word and for the capitals of Kafka and We,
    // which start sentences.
    const Case cases[] = {
        {"Kafka", Shape::capitalised, true, false},  // a capital that starts a sentence says nothing
        {"We", Shape::capitalised, true, false},    {"BigQuery", Shape::mixed, false, true},
        {"AWS", Shape::upper, false, true},         {"Go", Shape::capitalised, false, true},
        {"use", Shape::lower, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(at(c.word).shape, c.shape) << c.word;
        EXPECT_EQ(at(c.word).sentence_start, c.sentence_start) << c.word;
        EXPECT_EQ(at(c.word).written_as_name(), c.written_as_name) << c.word;
    }
    EXPECT_TRUE(at("We").stop && !at("We").is_term());
    EXPECT_TRUE(at("Acme's").possessive);
    EXPECT_TRUE(at("&").stop);
    EXPECT_EQ(at("&").term, "and") << "an ampersand joins as \"and\" does";
    EXPECT_TRUE(at("20022").number && !at("20022").is_term());
    EXPECT_EQ(at("20022").position, at("ISO").position + 1) << "a number stands next to the name it belongs to";
    EXPECT_TRUE(tokens.front().line_start);
}

// Each language gets its own tokenizer from create, checked for success before use; the cases show
// plurals meeting at one stem and articles and conjunctions dropped as stop words.
TEST(TokenizingLanguages, EachLanguageHasItsStemmerAndStopWords) {
    struct Case {
        quillory::matching::Language language;
        const char* text;
        Terms terms;
    };
    using quillory::matching::Language;
    const Case cases[] = {
        // Singular and plural meet; the accents are gone after stemming; elided articles go.
        {Language::fr, "Les réservations et la réservation de l'hôtel", {"reserv", "reserv", "hotel"}},
        {Language::de, "Die Kommissionierung und der Kommissionierungen", {"kommissionier", "kommissionier"}},
        {Language::es, "Las campañas y la campaña para nuestros clientes", {"campan", "campan", "client"}},
        {Language::pt, "As ventilações e a ventilação dos doentes", {"ventil", "ventil", "doent"}},
        // English stop words stand in every language: ads borrow them.
        {Language::de, "Erfahrung with Kafka", {"kafka"}},
    };
    for (const Case& c : cases) {
        auto tokenizer = Tokenizer::create(c.language);
        ASSERT_TRUE(tokenizer.ok()) << tokenizer.error();
        EXPECT_EQ(tokenizer->language(), c.language);
        Terms terms;
        for (const Token& token : tokenizer->terms(c.text)) terms.push_back(token.term);
        EXPECT_EQ(terms, c.terms) << c.text;
    }
    // The elided article is not part of the word's place in the text.
    auto french = std::move(Tokenizer::create(Language::fr)).value();
    const std::string text = "gestion d'équipe";
    const auto tokens = french.terms(text);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_TRUE(tokens[1].elided);
    EXPECT_EQ(text.substr(tokens[1].begin, tokens[1].end - tokens[1].begin), "équipe");
    EXPECT_EQ(tokens[1].position, tokens[0].position + 1);
}

// detect_language falls back to English when a text has too few function words, as in a list of
// tool names or an empty string.
TEST(LanguageDetection, TellsTheFiveLanguagesByTheirFunctionWords) {
    using quillory::matching::detect_language;
    using quillory::matching::Language;
    struct Case {
        const char* text;
        Language language;
    };
    const Case cases[] = {
        {"We are looking for an engineer who will work with our team on the platform.", Language::en},
        {"Nous recherchons un infirmier pour notre service de réanimation, avec une équipe motivée.", Language::fr},
        {"Wir suchen für unser Lager einen Teamleiter mit Erfahrung in der Kommissionierung und im Versand.",
         Language::de},
        {"Buscamos una persona para el equipo de marketing con experiencia en campañas y en los datos.", Language::es},
        {"Procuramos um enfermeiro para a nossa unidade, com experiência em cuidados intensivos e não só.",
         Language::pt},
        // Too few function words to tell: English.
        {"Kafka Flink Airflow", Language::en},
        {"", Language::en},
    };
    for (const Case& c : cases) EXPECT_EQ(detect_language(c.text), c.language) << c.text;
}
