// Reading and writing a large master résumé: parse, write, and the whole
// read-and-rewrite that a save after a load amounts to, on two 10 MB samples:
//
//   generated  a résumé of random sentences, written compactly with every kind
//              of escape (\u00E9 in upper case, \t, \", \/) and 4% of its bytes
//              beyond ASCII: the hard case for the escape paths;
//   typical    the shipped resources/default_data.json, its sections repeated
//              with numbered titles, in the program's own four-space layout
//              with its accented letters and dashes as plain UTF-8 (0.6% of the
//              bytes), as a hand-edited data file has them.
//
//   json_bench [benchmark flags]                         run the benchmarks
//   json_bench --write-sample [generated|typical] PATH   write a sample, for compare_json_python.py

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "data/section.h"
#include "data/shape_check.h"
#include "json/reader.h"
#include "json/utf8.h"
#include "json/writer.h"
#include "platform/line_ends.h"
#include "platform/posix_disk.h"

namespace {

using namespace quillory::base;
using namespace quillory::data;
using namespace quillory::json;
using namespace quillory::platform;

constexpr std::size_t sample_bytes = 10'000'000;

// splitmix64: the same sequence on every platform, so every run measures the same file.
class Random {
public:
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
    template <typename T, std::size_t N>
    const T& pick(const std::array<T, N>& items) {
        return items[below(N)];
    }

private:
    std::uint64_t state_ = 20240601;
};

// Words as a person would type them: mostly plain English, as a résumé is, and
// one in four that the writer must escape (accents, symbols, emoji, quotes).
constexpr std::array<std::string_view, 64> words = {
    "data",     "pipeline",   "latency",    "Python",      "C++",       "warehouse",   "streaming", "designed",
    "service",  "customers",  "reduced",    "incident",    "on-call",   "schema",      "migration", "team",
    "led",      "built",      "Kubernetes", "analytics",   "reporting", "quality",     "tests",     "release",
    "the",      "and",        "of",         "for",         "with",      "across",      "daily",     "events",
    "billing",  "dashboards", "p99",        "50%",         "$310k",     "a/b",         "mentored",  "engineers",
    "reliable", "platform",   "partners",   "throughput",  "cost",      "query",       "models",    "contracts",
    "café",     "naïve",      "Zürich",     "São Paulo",   "Kraków",    "résumé",      "–",         "•",
    "東京",     "😀",          "\"quoted\"", "back\\slash", "tab\there", "line\nbreak", "Ωmega",     "ﬁne",
};

constexpr std::array<std::string_view, 16> reals = {
    "1E2",     "0.1",      "3.14159",  "2.5e-7", "1e16", "-0.0",      "6.02214076e23", "123456.789",
    "0.00001", "1.5E+300", "4.9e-324", "1e400",  "NaN",  "-Infinity", "Infinity",      "0.30000000000000004",
};

// Writes the document in a layout of its own (compact, mixed escapes, upper-case
// hex), so that a rewrite has real work to do.
class SampleWriter {
public:
    std::string make(std::size_t target) {
        out_.reserve(target + target / 8);
        out_ += '[';
        personal_information();
        for (std::size_t round = 0; out_.size() < target; ++round) {
            out_ += ",\n";
            switch (round % 7) {
                case 0:
                    string_section("Objective", 3, 30);
                    break;
                case 1:
                    education();
                    break;
                case 2:
                    experience();
                    break;
                case 3:
                    string_section("Core Competencies", 12, 3);
                    break;
                case 4:
                    string_section("Technical Projects", 4, 25);
                    break;
                default:
                    plain_section(round);
            }
        }
        out_ += "\n]\n";
        return std::move(out_);
    }

private:
    void personal_information() {
        out_ += R"({"title": "Personal Information", "content": [)";
        quoted("Renée Castellanos");
        out_ += R"(, "renee@example.com", "(555) 017-4623", "www.renee-castellanos.dev"],)";
        out_ += R"( "window_title": "Quillory \u2014 Master R\u00E9sum\u00E9", "main_window_font_size": "14",)";
        out_ += R"( "window_width": "1000", "window_length": "800", "editor_text_size": 16})";
    }

    void text(std::size_t count) {
        std::string sentence;
        for (std::size_t i = 0; i < count; ++i) {
            if (i) sentence += ' ';
            sentence += random_.pick(words);
        }
        quoted(sentence);
    }

    // A string literal, with non-ASCII written raw or as \u escapes, at random.
    void quoted(std::string_view s) {
        const bool escape_all = random_.below(8) == 0;
        out_ += '"';
        for (std::size_t i = 0; i < s.size();) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += static_cast<char>(c);
                ++i;
            } else if (c == '\n') {
                out_ += "\\n";
                ++i;
            } else if (c == '\t') {
                out_ += "\\t";
                ++i;
            } else if (c == '/' && escape_all) {
                out_ += "\\/";
                ++i;
            } else if (c >= 0x80 && escape_all) {
                const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
                escape(decode(s.substr(i, length)));
                i += length;
            } else {
                out_ += static_cast<char>(c);
                ++i;
            }
        }
        out_ += '"';
    }

    static char32_t decode(std::string_view bytes) {
        const auto lead = static_cast<unsigned char>(bytes[0]);
        char32_t cp = lead & (bytes.size() == 2 ? 0x1F : bytes.size() == 3 ? 0x0F : 0x07);
        for (std::size_t k = 1; k < bytes.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(bytes[k]) & 0x3F);
        return cp;
    }

    void escape(char32_t cp) {
        char buffer[16];
        if (cp > 0xFFFF) {
            const char32_t v = cp - 0x10000;
            std::snprintf(buffer, sizeof buffer, "\\u%04X\\u%04X", static_cast<unsigned>(0xD800 + (v >> 10)),
                          static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
        } else {
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(cp));
        }
        out_ += buffer;
    }

    void string_section(std::string_view title, std::size_t items, std::size_t words_per_item) {
        open_section(title);
        for (std::size_t i = 0; i < items; ++i) {
            if (i) out_ += ", ";
            text(words_per_item / 2 + random_.below(words_per_item));
        }
        close_section();
    }

    void education() {
        open_section("Education");
        for (std::size_t i = 0; i < 3; ++i) {
            out_ += i ? ", [" : "[";
            for (std::size_t line = 0, lines = 1 + random_.below(4); line < lines; ++line) {
                if (line) out_ += ", ";
                text(6 + random_.below(10));
            }
            out_ += ']';
        }
        close_section();
    }

    void experience_item() {
        out_ += R"({"subtitle": )";
        text(4);
        out_ += R"(, "date": "Mar 2021 \u2013 Present", "details": [)";
        for (std::size_t line = 0, lines = random_.below(6); line < lines; ++line) {
            if (line) out_ += ", ";
            text(8 + random_.below(16));
        }
        out_ += "]}";
    }

    void experience() {
        open_section("Professional Experience");
        for (std::size_t i = 0; i < 4; ++i) {
            if (i) out_ += ", ";
            experience_item();
        }
        close_section();
    }

    void plain_section(std::size_t round) {
        open_section("Certifications " + std::to_string(round));
        for (std::size_t i = 0; i < 5; ++i) {
            if (i) out_ += ", ";
            if (random_.below(3) == 0) {
                experience_item();
            } else {
                text(5 + random_.below(10));
            }
        }
        close_section();
    }

    void open_section(std::string_view title) {
        out_ += R"({"title": )";
        quoted(title);
        out_ += R"(, "content": [)";
    }

    // Extra keys ride along on every record: numbers of every form, literals,
    // nesting, and a repeated name whose last value wins at its first place.
    void close_section() {
        out_ += R"(], "meta": {"id": )" + std::to_string(random_.next() % 1'000'000);
        out_ += R"(, "weight": )";
        out_ += random_.pick(reals);
        out_ += R"(, "serial": 12345678901234567890123456789, "negative": -)" + std::to_string(random_.below(5000));
        out_ += R"(, "flags": [true, false, null], "nested": {"a": [[], {}], "b": {"c": [1.0, 2]}}, "id": 7})";
        out_ += "}";
    }

    Random random_;
    std::string out_;
};

const std::filesystem::path shipped_sample =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "resources" / "default_data.json";

// The \uXXXX escapes of characters beyond ASCII turned back into UTF-8; the
// text is the writer's, so every other backslash starts an escape of two characters.
std::string with_plain_utf8(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    const auto hex4 = [&json](std::size_t at) {
        unsigned value = 0;
        std::from_chars(json.data() + at, json.data() + at + 4, value, 16);
        return static_cast<char32_t>(value);
    };
    for (std::size_t i = 0; i < json.size();) {
        if (json[i] != '\\') {
            out += json[i++];
            continue;
        }
        if (json[i + 1] != 'u' || hex4(i + 2) < 0x80) {
            out.append(json, i, 2);
            i += 2;
            continue;
        }
        char32_t code_point = hex4(i + 2);
        i += 6;
        if (code_point >= 0xD800 && code_point <= 0xDBFF) {
            code_point = 0x10000 + ((code_point - 0xD800) << 10) + (hex4(i + 2) - 0xDC00);
            i += 6;
        }
        utf8::append(out, code_point);
    }
    return out;
}

// The shipped résumé's sections, repeated until the text reaches the target
// size; every copy after the first has its titles numbered, so titles stay unique.
std::string make_typical(std::size_t target) {
    PosixDisk disk;
    const auto bytes = disk.read_file(shipped_sample);
    const auto shipped = bytes ? parse_json_file_text(*bytes) : Result<Value>(bytes.failure());
    if (!shipped || !shipped->as_array()) {
        std::cerr << "json_bench: cannot read " << shipped_sample << ": "
                  << (shipped ? "not a list of sections" : shipped.error()) << '\n';
        std::exit(1);
    }
    const std::size_t copy_bytes = with_plain_utf8(write_json(*shipped)).size();
    Array records;
    for (std::size_t copy = 1; (copy - 1) * copy_bytes < target; ++copy) {
        for (const Value& record : *shipped->as_array()) {
            Value numbered = record;
            if (copy > 1) numbered.set("title", std::string(*title_of(record)) + " " + std::to_string(copy));
            records.push_back(std::move(numbered));
        }
    }
    return with_plain_utf8(write_json(Value(std::move(records))));
}

enum class Sample { generated, typical };

const std::string& sample(Sample which) {
    if (which == Sample::generated) {
        static const std::string generated = SampleWriter().make(sample_bytes);
        return generated;
    }
    static const std::string typical = make_typical(sample_bytes);
    return typical;
}

Value parse_sample(Sample which) {
    auto parsed = parse_json_file_text(sample(which));
    if (!parsed) std::cerr << "json_bench: the sample does not parse: " << parsed.error() << '\n';
    // Moved, not copied: a copy would live on the heap, not in the memory the parse laid out.
    return parsed ? std::move(parsed).value() : Value{};
}

const Value& parsed_sample(Sample which) {
    if (which == Sample::generated) {
        static const Value generated = parse_sample(Sample::generated);
        return generated;
    }
    static const Value typical = parse_sample(Sample::typical);
    return typical;
}

void BM_Parse(benchmark::State& state, Sample which) {
    const std::string& text = sample(which);
    for (auto _ : state) {
        auto value = parse_json_file_text(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_Write(benchmark::State& state, Sample which) {
    const Value& value = parsed_sample(which);
    std::size_t written = 0;
    for (auto _ : state) {
        const std::string text = write_json(value);
        written = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // Counted in input bytes, so that every line of the report speaks of the same file.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample(which).size()));
    state.counters["output_bytes"] = static_cast<double>(written);
}

// A load followed by a save, the document and the text freed at the end of
// each round, as Python's loop frees the ones of the round before.
void BM_ReadAndRewrite(benchmark::State& state, Sample which) {
    const std::string& text = sample(which);
    for (auto _ : state) {
        const auto value = parse_json_file_text(text);
        if (!value) {
            state.SkipWithError(value.error().c_str());
            break;
        }
        const std::string written = to_platform_line_ends(write_json(*value));
        benchmark::DoNotOptimize(written.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ShapeCheck(benchmark::State& state, Sample which) {
    const Value& value = parsed_sample(which);
    for (auto _ : state) {
        auto problems = check_shape(value);
        benchmark::DoNotOptimize(problems);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample(which).size()));
}

BENCHMARK_CAPTURE(BM_Parse, generated, Sample::generated)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, generated, Sample::generated)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadAndRewrite, generated, Sample::generated)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShapeCheck, generated, Sample::generated)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Parse, typical, Sample::typical)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Write, typical, Sample::typical)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadAndRewrite, typical, Sample::typical)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShapeCheck, typical, Sample::typical)->Unit(benchmark::kMillisecond);

int write_sample(Sample which, const char* path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << sample(which);
    if (!file.flush()) {
        std::cerr << "json_bench: cannot write " << path << '\n';
        return 1;
    }
    std::cout << "wrote " << sample(which).size() << " bytes to " << path << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--write-sample") == 0) {
        if (argc == 3) return write_sample(Sample::generated, argv[2]);
        if (argc == 4 && std::strcmp(argv[2], "generated") == 0) return write_sample(Sample::generated, argv[3]);
        if (argc == 4 && std::strcmp(argv[2], "typical") == 0) return write_sample(Sample::typical, argv[3]);
        std::cerr << "usage: json_bench --write-sample [generated|typical] PATH\n";
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
