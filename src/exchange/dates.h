#pragma once

#include <optional>
#include <string>
#include <string_view>

// Dates as the formats give them and as a résumé shows them.
namespace quillory::exchange {

// A calendar date with the precision it was given in: a month and a day of 0 were not given.
struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

// JSON Resume's form: "2020", "2020-03" or "2020-03-14" (white space around
// it allowed). nullopt for any other text or an impossible month or day.
std::optional<Date> parse_iso_date(std::string_view text);

// How people and LinkedIn write a date: "Mar 2020", "March 2020", "Sept 2020"
// (a month name or its first three letters or more, any letter case) or "2020".
std::optional<Date> parse_month_year(std::string_view text);

// "Mar 2020", or "2020" without a month. The day is not shown.
std::string format_month_year(const Date& date);

// "2020-03", or "2020" without a month. The day is not written.
std::string format_iso(const Date& date);

// What stands between the two ends of a period, and for a period still going on.
inline constexpr std::string_view range_separator = " \u2013 ";
inline constexpr std::string_view ongoing = "Present";

// A period as a résumé shows it, from the two ends already shown as text:
// "Mar 2020 – Jun 2022"; "Mar 2020 – Present" without an end; the end alone
// without a start; "" without either.
std::string date_range(std::string_view start, std::string_view end);

// The two ends of a period written by hand, for formats that want dates:
// "Mar 2020 – Present", "2019 - 2020", "Jan 2020–Feb 2021". A lone date is
// the end. nullopt when either end is not a date (or "Present", "Now", "Current").
struct Period {
    std::optional<Date> start;
    std::optional<Date> end;  // nullopt with a start: still going on
};
std::optional<Period> parse_period(std::string_view text);

}  // namespace quillory::exchange
