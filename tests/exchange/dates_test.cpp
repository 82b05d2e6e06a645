#include "exchange/dates.h"

#include <gtest/gtest.h>

using namespace quillory::exchange;

namespace {

// Prints a date the way the month-year formatter writes it: a year-only date as "2020" and a date
// with a month as "Mar 2020".
std::string shown(const std::optional<Date>& date) { return date ? format_month_year(*date) : "<none>"; }

// Prints a period as "start to end" in ISO month text, with "-" for an open start and "now" for an
// open end; for example "2018" reads back as "- to 2018", a lone year being taken as an end.
std::string shown(const std::optional<Period>& period) {
    if (!period) return "<none>";
    return (period->start ? format_iso(*period->start) : "-") + " to " +
           (period->end ? format_iso(*period->end) : "now");
}

}  // namespace

TEST(Dates, FormatDatesAreReadStrictly) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // Surrounding spaces are trimmed, Feb 29 is taken only in a leap year, and one-digit months,
    // five-digit years and month names are refused rather than guessed.
    const Case cases[] = {
        {"2020", "2020"},           {"2020-03", "Mar 2020"},  {" 2020-03-14 ", "Mar 2020"},
        {"2024-02-29", "Feb 2024"}, {"2023-02-29", "<none>"}, {"2020-13", "<none>"},
        {"2020-00", "<none>"},      {"2020-3", "<none>"},     {"20200", "<none>"},
        {"Mar 2020", "<none>"},     {"", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shown(parse_iso_date(c.text)), c.shown);
    }
    EXPECT_EQ(parse_iso_date("2020-03-14"), (Date{2020, 3, 14}));
    // The day survives parsing, as the line above shows, but format_iso writes only the year and
    // the month.
    EXPECT_EQ(format_iso(Date{2020, 3, 14}), "2020-03") << "the day is not written";
}

TEST(Dates, WrittenDatesAcceptMonthNamesAndYears) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"Jan 2020", "Jan 2020"},
        {"january 2020", "Jan 2020"},
        {"SEPT 2019", "Sep 2019"},
        {"Sept  2019", "Sep 2019"},
        {"2020", "2020"},
        {" Dec 1999 ", "Dec 1999"},
        {"Ju 2020", "<none>"},
        {"Jun 20", "<none>"},
        {"2020 Jan", "<none>"},
        {"Janvier 2020", "<none>"},
        {"", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shown(parse_month_year(c.text)), c.shown);
    }
}

TEST(Dates, RangesAreShownAndReadBack) {
    EXPECT_EQ(date_range("Mar 2020", "Jun 2022"), "Mar 2020 \u2013 Jun 2022");
    EXPECT_EQ(date_range("Mar 2020", ""), "Mar 2020 \u2013 Present");
    // With no start only the end is shown, and with neither the range is an empty string.
    EXPECT_EQ(date_range("", "2019"), "2019");
    EXPECT_EQ(date_range("", ""), "");

    struct Case {
        const char* text;
        const char* period;
    };
    // Hyphens and dashes with or without spaces all separate a range, "Present" and "now" both end
    // it openly, and any other word in place of a date refuses the whole period.
    const Case cases[] = {
        {"Mar 2020 \u2013 Present", "2020-03 to now"},
        {"Mar 2020 \u2013 Jun 2022", "2020-03 to 2022-06"},
        {"2019 - 2020", "2019 to 2020"},
        {"2019-2020", "2019 to 2020"},
        {"Jan 2020\u2014now", "2020-01 to now"},
        {"2018", "- to 2018"},
        {"Summer 2019", "<none>"},
        {"Mar 2020 \u2013 soon", "<none>"},
        {"", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shown(parse_period(c.text)), c.period);
    }
}
