/*
 * Reads and writes the dates of résumé formats. Parsing is built up from small helpers: digits
 * reads fixed-width numbers, and parse_year and month_number read the parts. parse_iso_date and
 * parse_month_year read one date, and parse_period splits a period at a dash and reads each end
 * with parse_month_year. A Date keeps the precision it was given in, a month or day of 0 standing
 * for one not given, and the formatters write a month only when it is 1 to 12. Letter handling is
 * ASCII only.
 */
#include "exchange/dates.h"

#include <array>
#include <cstdio>

#include "data/unicode_text.h"

namespace quillory::exchange {

namespace {

constexpr std::array<std::string_view, 12> month_names = {"january",   "february", "march",    "april",
                                                          "may",       "june",     "july",     "august",
                                                          "september", "october",  "november", "december"};

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// The number written by exactly `count` ASCII digits at `text`'s start, or -1.
int digits(std::string_view text, std::size_t count) {
    // Too short or any non-digit gives -1, which callers take as no number.
    if (text.size() < count) return -1;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!is_ascii_digit(text[i])) return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

int days_in_month(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is leap (divisible by 400), 1900 is not (by 100 only), and 2024 is.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::optional<int> parse_year(std::string_view text) {
    // Exactly four digits: "202" and "20201" both fail.
    if (text.size() != 4) return std::nullopt;
    const int year = digits(text, 4);
    if (year < 0) return std::nullopt;
    return year;
}

// 1 to 12 for a month's name or an abbreviation of three letters or more, any letter case.
int month_number(std::string_view word) {
    // Fewer than three letters is refused, so "Ma" and "Ju", which begin two months each, never
    // match.
    if (word.size() < 3) return 0;
    std::string lowered;
    for (const char c : word) {
        // Any non-letter gives 0, so "Mar." with its dot is not a month.
        if (!(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z')) return 0;
        lowered += static_cast<char>(c | 0x20);
    }
    for (std::size_t i = 0; i < month_names.size(); ++i)
        if (month_names[i].starts_with(lowered)) return static_cast<int>(i) + 1;
    return 0;
}

bool is_ongoing(std::string_view text) {
    std::string lowered;
    // The word is compared whole, so "present day" is not taken as ongoing; callers trim it first.
    for (const char c : text) lowered += (c >= 'A' && c <= 'Z') ? static_cast<char>(c | 0x20) : c;
    return lowered == "present" || lowered == "now" || lowered == "current" || lowered == "today";
}

}  // namespace

std::optional<Date> parse_iso_date(std::string_view text) {
    text = data::trim(text);
    // substr is safe on shorter text, and parse_year then refuses it.
    const auto year = parse_year(text.substr(0, 4));
    if (!year) return std::nullopt;
    Date date{*year};
    if (text.size() == 4) return date;
    // Text longer than a year must go on with "-MM": "2020-3" is too short and "2020/03" has the
    // wrong sign.
    if (text.size() < 7 || text[4] != '-') return std::nullopt;
    date.month = digits(text.substr(5), 2);
    // "2020-0a" gets -1 from digits and fails here, as does "2020-13".
    if (date.month < 1 || date.month > 12) return std::nullopt;
    if (text.size() == 7) return date;
    if (text.size() != 10 || text[7] != '-') return std::nullopt;
    date.day = digits(text.substr(8), 2);
    // February is checked against the year: "2021-02-29" fails and "2024-02-29" passes.
    if (date.day < 1 || date.day > days_in_month(date.year, date.month)) return std::nullopt;
    return date;
}

std::optional<Date> parse_month_year(std::string_view text) {
    text = data::trim(text);
    // A bare year is tried first; otherwise the text splits at its first space into a month word
    // and a year.
    if (const auto year = parse_year(text)) return Date{*year};
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const int month = month_number(text.substr(0, space));
    // "Sept 2020" gives month 9 and year 2020; "Mar 14 2020" fails, as "14 2020" is not four
    // digits.
    const auto year = parse_year(data::trim(text.substr(space + 1)));
    if (month == 0 || !year) return std::nullopt;
    return Date{*year, month};
}

std::string format_month_year(const Date& date) {
    std::string text;
    if (date.month >= 1 && date.month <= 12) {
        const std::string_view name = month_names[static_cast<std::size_t>(date.month - 1)];
        // The first letter is upper-cased and the next two kept, so "march" shows as "Mar".
        text += static_cast<char>(name[0] - 'a' + 'A');
        text += name.substr(1, 2);
        text += ' ';
    }
    char year[8];
    // The year is zero-padded to four digits: year 5 writes "0005".
    std::snprintf(year, sizeof year, "%04d", date.year);
    return text + year;
}

std::string format_iso(const Date& date) {
    char text[16];
    if (date.month >= 1 && date.month <= 12)
        std::snprintf(text, sizeof text, "%04d-%02d", date.year, date.month);
    else
        std::snprintf(text, sizeof text, "%04d", date.year);
    return text;
}

std::string date_range(std::string_view start, std::string_view end) {
    // Without a start, the end alone is shown: ("", "Jun 2022") gives "Jun 2022", and two empty
    // ends give "".
    if (start.empty()) return std::string(end);
    std::string text(start);
    text += range_separator;
    // ("Mar 2020", "") gives "Mar 2020 – Present".
    text += end.empty() ? ongoing : end;
    return text;
}

std::optional<Period> parse_period(std::string_view text) {
    text = data::trim(text);
    if (text.empty()) return std::nullopt;
    // A lone date is taken as the end, with no start.
    if (const auto lone = parse_month_year(text)) return Period{std::nullopt, lone};
    // Spaced dashes first, so that a bare hyphen is only tried on text without them.
    static constexpr std::string_view separators[] = {" \u2013 ", " \u2014 ", " - ", "\u2013", "\u2014", "-"};
    // The first separator found decides, and if its start is no date, nullopt comes back without
    // trying the others. "2019 - 2020" splits at " - " into 2019 and 2020; "2020-03" splits at "-"
    // and fails, as "03" is no date.
    for (const std::string_view separator : separators) {
        const std::size_t at = text.find(separator);
        if (at == std::string_view::npos) continue;
        const auto start = parse_month_year(text.substr(0, at));
        const std::string_view rest = data::trim(text.substr(at + separator.size()));
        if (!start) return std::nullopt;
        // "Mar 2020 – Present" gives a start and no end.
        if (is_ongoing(rest)) return Period{start, std::nullopt};
        const auto end = parse_month_year(rest);
        if (!end) return std::nullopt;
        return Period{start, end};
    }
    return std::nullopt;
}

}  // namespace quillory::exchange
