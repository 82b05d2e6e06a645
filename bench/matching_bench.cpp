// Matching a job ad against the résumé: the shipped one and one of 5,000 items.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench_documents.h"
#include "data/section.h"
#include "matching/matcher.h"
#include "matching/tick_matches.h"
#include "selection/assembly.h"

namespace {

using namespace quillory;

// A job ad of `words` words, made the same way every run: sentences drawn
// from the words ads are made of, technical terms, phrases and a few words of
// the large document among them.
std::string job_ad(std::size_t words) {
    static const char* vocabulary[] = {
        "We", "are", "looking", "for", "a", "senior", "data", "engineer", "to", "join", "our", "platform", "team",
        "and", "build", "reliable", "pipelines", "with", "Kafka", "Flink", "Airflow", "dbt", "Snowflake", "in",
        "the", "cloud", "AWS", "GCP", "Kubernetes", "Terraform", "CI/CD", "C++", "Rust", "Python", "SQL",
        "Node.js", ".NET", "C#", "event sourcing", "machine learning", "stream processing", "data quality",
        "observability", "on-call", "mentoring", "code review", "design documents", "stakeholders", "product",
        "finance", "analytics", "warehouse", "modeling", "testing", "A/B", "experiments", "you", "will", "own",
        "services", "latency", "scale", "billions", "of", "events", "per", "day", "remote", "benefits", "salary",
        "équipe", "résumé", "long", "list", "window", "labels", "width", "experience", "years", "strong",
        "communication", "skills", "collaborate", "across", "teams", "is", "a", "plus", "nice", "to", "have",
    };
    constexpr std::size_t vocabulary_size = sizeof vocabulary / sizeof vocabulary[0];
    std::string ad;
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < words; ++i) {
        state = state * 1664525u + 1013904223u;
        ad += vocabulary[(state >> 8) % vocabulary_size];
        ad += (i % 17 == 16) ? ".\n" : (i % 7 == 6) ? ", " : " ";
    }
    return ad;
}

void match(benchmark::State& state, const std::string& document) {
    const auto resume = data::parse_master_resume(document);
    const std::string ad = job_ad(2000);
    auto tokenizer = std::move(matching::Tokenizer::create()).value();
    std::size_t ranked = 0;
    for (auto _ : state) {
        const matching::MatchResult result = matching::match_job_ad(tokenizer, *resume, ad);
        ranked = result.items.size();
        benchmark::DoNotOptimize(result.items.data());
    }
    state.counters["ranked_items"] = static_cast<double>(ranked);
    state.counters["ad_bytes"] = static_cast<double>(ad.size());
}

// As the window does it: the tokenizer is made once and kept.
void BM_MatchShippedResume(benchmark::State& state) { match(state, bench::shipped_document()); }
BENCHMARK(BM_MatchShippedResume)->Unit(benchmark::kMillisecond);

void BM_MatchLargeResume(benchmark::State& state) { match(state, bench::large_document()); }
BENCHMARK(BM_MatchLargeResume)->Unit(benchmark::kMillisecond);

// As quillory-cli does it: a new tokenizer for every match.
void BM_MatchShippedResumeWithNewTokenizer(benchmark::State& state) {
    const auto resume = data::parse_master_resume(bench::shipped_document());
    const std::string ad = job_ad(2000);
    for (auto _ : state) benchmark::DoNotOptimize(matching::match_job_ad(*resume, ad));
}
BENCHMARK(BM_MatchShippedResumeWithNewTokenizer)->Unit(benchmark::kMillisecond);

void BM_TickMatchesLargeResume(benchmark::State& state) {
    const auto resume = data::parse_master_resume(bench::large_document());
    const auto result = matching::match_job_ad(*resume, job_ad(2000));
    selection::SelectionState selection = selection::default_selection(*resume);
    for (auto _ : state) benchmark::DoNotOptimize(matching::tick_matches(*result, *resume, selection));
}
BENCHMARK(BM_TickMatchesLargeResume)->Unit(benchmark::kMillisecond);

// Hostile ads: each must stay under a second, its cost growing with its length, no faster.

void run_hostile(benchmark::State& state, const std::string& resume_text, const std::string& ad) {
    const auto resume = data::parse_master_resume(resume_text);
    auto tokenizer = std::move(matching::Tokenizer::create()).value();
    std::size_t missing = 0;
    for (auto _ : state) {
        const matching::MatchResult result = matching::match_job_ad(tokenizer, *resume, ad);
        missing = result.missing.size();
        benchmark::DoNotOptimize(result.items.data());
    }
    state.counters["ad_bytes"] = static_cast<double>(ad.size());
    state.counters["missing"] = static_cast<double>(missing);
}

// 160,000 spellings of one missing word, each with its own capitals: a 3.3 MB ad.
void BM_HostileCaseVariants(benchmark::State& state) {
    const std::string word = "Reconciliations";
    std::string ad;
    for (std::uint32_t v = 0; v < 160'000; ++v) {
        std::string form = word;
        for (std::size_t k = 0; k < form.size(); ++k) {
            const char lower = static_cast<char>(form[k] | 0x20);
            form[k] = (v >> (k % 17)) & 1u ? static_cast<char>(lower - 'a' + 'A') : lower;
        }
        ad += form;
        ad += v % 12 == 11 ? '\n' : ' ';
    }
    run_hostile(state, bench::shipped_document(), ad);
}
BENCHMARK(BM_HostileCaseVariants)->Unit(benchmark::kMillisecond);

// A competency of `words` words against an ad that says it over and over, to `ad_words` words.
std::string long_competency(std::size_t words) {
    std::string text;
    for (std::size_t i = 0; i < words; ++i) text += "term" + std::to_string(i % 997) + (i + 1 < words ? " " : "");
    return text;
}
void BM_HostileLongCompetency(benchmark::State& state) {
    const auto words = static_cast<std::size_t>(state.range(0));
    const auto ad_words = static_cast<std::size_t>(state.range(1));
    const std::string competency = long_competency(words);
    const std::string resume = R"([{"title": "Core Competencies", "content": [")" + competency + R"(", "Kafka"]}])";
    std::string ad;
    while (ad.size() < competency.size() * (ad_words / words)) ad += competency + "\n";
    run_hostile(state, resume, ad);
}
BENCHMARK(BM_HostileLongCompetency)->Args({2'000, 20'000})->Args({2'000, 200'000})->Unit(benchmark::kMillisecond);

// The largest ad taken: 5 MB of a realistic ad's words.
void BM_LargestAd(benchmark::State& state) {
    std::string ad;
    while (ad.size() + 20'000 < matching::largest_ad_bytes) ad += job_ad(2000) + "\n";
    run_hostile(state, bench::large_document(), ad);
}
BENCHMARK(BM_LargestAd)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
