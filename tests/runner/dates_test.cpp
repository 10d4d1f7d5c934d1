// DateTime and DateInterval: the calendar held to dates whose day of the week, day of the year
// and distance from 1970 are known, the arithmetic of intervals at the ends of months and years,
// and the errors of dates that are none. Every date is read in GMT.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "script_test.h"

namespace {

using runner_testing::GoodScript;
using runner_testing::goodScriptName;
using runner_testing::GoodScripts;
using runner_testing::ScriptTest;

const GoodScript kDates[] = {
    // Days of the week (1 Sunday to 7 Saturday) and of the year known from history and from
    // the proleptic Gregorian calendar: the Moon landing was a Sunday, 2000-01-01 a Saturday,
    // 0001-01-01 a Monday; 1900 was no leap year, 2000 was.
    {"KnownDays", "",
     "Var days() As DateTime = Array(New DateTime(1969, 7, 20), New DateTime(2000, 1, 1), _\n"
     "  New DateTime(1, 1, 1), New DateTime(9999, 12, 31), New DateTime(1900, 12, 31), _\n"
     "  New DateTime(2000, 12, 31), New DateTime(2024, 3, 1))\n"
     "For Each d As DateTime In days\n"
     "  Print d.SQLDate, d.DayOfWeek, d.DayOfYear\n"
     "Next\n",
     "1969-07-20 1 201\n"
     "2000-01-01 7 1\n"
     "0001-01-01 2 1\n"
     "9999-12-31 6 365\n"
     "1900-12-31 2 365\n"
     "2000-12-31 1 366\n"
     "2024-03-01 6 61\n"},
    // Seconds from 1970 both ways: 2000-01-01 is 10957 days after 1970-01-01; a fraction is
    // the nanoseconds, before 1970 too.
    {"SecondsFrom1970", "",
     "Print New DateTime(2000, 1, 1).SecondsFrom1970, New DateTime(1970, 1, 1).SecondsFrom1970\n"
     "Print New DateTime(1969, 12, 31, 23, 59, 59).SecondsFrom1970\n"
     "Var d As New DateTime(946684800.25)\n"
     "Print d.SQLDateTime, d.Nanosecond, d.SecondsFrom1970\n"
     "Var before As New DateTime(-0.5)\n"
     "Print before, before.Nanosecond\n"
     "Var parts As New DateTime(2024, 2, 29, 13, 45, 30, 123456789)\n"
     "Print parts.Year, parts.Month, parts.Day, parts.Hour, parts.Minute, parts.Second, "
     "parts.Nanosecond\n"
     "Print parts.ToString, parts, parts.IsDaylightSavingsTime\n",
     "946684800 0\n"
     "-1\n"
     "2000-01-01 00:00:00 250000000 946684800.25\n"
     "1969-12-31 23:59:59 500000000\n"
     "2024 2 29 13 45 30 123456789\n"
     "2024-02-29 13:45:30 2024-02-29 13:45:30 False\n"},
    // Weeks start on Sunday and the week holding January 1 is the first, also for the last days
    // of December: 2022-01-01 (a Saturday) is in week 1 and the next day starts week 2;
    // 2024-12-29 (a Sunday) starts the week of 2025-01-01.
    {"WeekOfYear", "",
     "Var days() As DateTime = Array(New DateTime(2022, 1, 1), New DateTime(2022, 1, 2), _\n"
     "  New DateTime(2024, 2, 29), New DateTime(2024, 12, 28), New DateTime(2024, 12, 29), _\n"
     "  New DateTime(2023, 12, 31))\n"
     "For Each d As DateTime In days\n"
     "  Print d.SQLDate, d.WeekOfYear\n"
     "Next\n",
     "2022-01-01 1\n"
     "2022-01-02 2\n"
     "2024-02-29 9\n"
     "2024-12-28 52\n"
     "2024-12-29 1\n"
     "2023-12-31 1\n"},
    // Months keep the day, or take the month's last; then the rest is time, carried across
    // days and years; nanoseconds carry into seconds.
    {"IntervalArithmetic", "",
     "Var month As New DateInterval(0, 1)\n"
     "Print New DateTime(2024, 1, 31) + month, New DateTime(2023, 1, 31) + month\n"
     "Print New DateTime(2024, 2, 29) + New DateInterval(1), New DateTime(2024, 3, 31) - month\n"
     "Print New DateTime(2023, 12, 31, 23, 30) + New DateInterval(0, 0, 0, 0, 45)\n"
     "Var carried As DateTime = New DateTime(2024, 1, 1) + New DateInterval(0, 0, 0, 0, 0, 0, "
     "1500000000)\n"
     "Print carried, carried.Nanosecond\n"
     "Print New DateTime(2024, 3, 1) + New DateInterval(0, 0, -1), "
     "New DateTime(2024, 3, 1) - New DateInterval(0, 0, 1, 1)\n",
     "2024-02-29 00:00:00 2023-02-28 00:00:00\n"
     "2025-02-28 00:00:00 2024-02-29 00:00:00\n"
     "2024-01-01 00:15:00\n"
     "2024-01-01 00:00:01 500000000\n"
     "2024-02-29 00:00:00 2024-02-28 23:00:00\n"},
    // The difference of two DateTimes: the whole months that fit, then days and time; negative
    // the other way round. January 31 and a month is February 29 in 2024, so that is a month.
    {"Difference", "",
     "Print New DateTime(2024, 3, 15, 10, 0) - New DateTime(2023, 1, 10, 8, 30)\n"
     "Print New DateTime(2024, 2, 29) - New DateTime(2024, 1, 31)\n"
     "Print New DateTime(2024, 2, 28) - New DateTime(2024, 1, 31)\n"
     "Var back As DateInterval = New DateTime(2023, 1, 10) - New DateTime(2024, 3, 15, 0, 0, 1)\n"
     "Print back.Years, back.Months, back.Days, back.Hours, back.Minutes, back.Seconds, "
     "back.NanoSeconds\n"
     "Var a As New DateTime(2000, 1, 1, 0, 0, 0, 1)\n"
     "Var b As New DateTime(2000, 1, 1, 0, 0, 0, 1)\n"
     "Print a = b, a Is b, a <> b, a < b, a <= b, a > New DateTime(1999, 12, 31), a >= b\n"
     "Print a + (b - a) = a\n",
     "DateInterval{Years=1, Months=2, Days=5, Hours=1, Minutes=30, Seconds=0, NanoSeconds=0}\n"
     "DateInterval{Years=0, Months=1, Days=0, Hours=0, Minutes=0, Seconds=0, NanoSeconds=0}\n"
     "DateInterval{Years=0, Months=0, Days=28, Hours=0, Minutes=0, Seconds=0, NanoSeconds=0}\n"
     "-1 -2 -5 0 0 -1 0\n"
     "True False False False True True True\n"
     "True\n"},
    // FromString takes the SQL forms, with a T or blanks before the time, seconds and their
    // fraction optional, blanks around.
    {"FromString", "",
     "For Each text As String In Array(\"2024-02-29\", \"2024-02-29 13:45\", _\n"
     "    \"2024-02-29T13:45:07.5\", \" 1999-12-31  23:59:59.000000001 \", \"2024-02-29 \")\n"
     "  Var d As DateTime = DateTime.FromString(text)\n"
     "  Print d.SQLDateTime, d.Nanosecond\n"
     "Next\n",
     "2024-02-29 00:00:00 0\n"
     "2024-02-29 13:45:00 0\n"
     "2024-02-29 13:45:07 500000000\n"
     "1999-12-31 23:59:59 1\n"
     "2024-02-29 00:00:00 0\n"},
    // A DateInterval is an object: its parts are assigned through any of its references. Dates
    // go where objects go: arrays, Dictionaries, Variants, Object and back through CType.
    {"ObjectsAndContainers", "",
     "Var i As New DateInterval(1, 2, 3, 4, 5, 6, 7)\n"
     "Var same As DateInterval = i\n"
     "same.Days = 10\n"
     "same.NanoSeconds = same.NanoSeconds + 1\n"
     "Print i.Years, i.Months, i.Days, i.Hours, i.Minutes, i.Seconds, i.NanoSeconds\n"
     "Print New DateInterval\n"
     "Var d As New DateTime(2020, 5, 17)\n"
     "Var held As Object = d\n"
     "Var v As Variant = d\n"
     "Var table As New Dictionary\n"
     "table.Value(\"when\") = d\n"
     "Print CType(held, DateTime).Day, v, table.Value(\"when\"), d IsA DateTime, i IsA DateTime\n"
     "Var none As DateTime\n"
     "Print none Is Nil, none = Nil, d = Nil\n",
     "1 2 10 4 5 6 8\n"
     "DateInterval{Years=0, Months=0, Days=0, Hours=0, Minutes=0, Seconds=0, NanoSeconds=0}\n"
     "17 2020-05-17 00:00:00 2020-05-17 00:00:00 True False\n"
     "True True False\n"},
};

INSTANTIATE_TEST_SUITE_P(Dates, GoodScripts, ::testing::ValuesIn(kDates), goodScriptName);

struct BadDate {
  const char* source;
  const char* error; // what ends it, after its line and column
  bool runtime;
};

// Dates that are none, out of the years or Nil stop the run with the exception Xojo raises;
// members that are none or read-only, and constructors given what they do not take, stop the
// check.
const BadDate kBadDates[] = {
    {"Print New DateTime(2023, 2, 29)", "InvalidArgumentException: day 29 is outside 1 to 28",
     true},
    {"Print New DateTime(2024, 0, 1)", "InvalidArgumentException: month 0 is outside 1 to 12",
     true},
    {"Print New DateTime(2024, 1, 1, 24)", "InvalidArgumentException: hour 24 is outside 0 to 23",
     true},
    {"Print New DateTime(10000, 1, 1)", "InvalidArgumentException: year 10000 is outside 1 to 9999",
     true},
    {"Print New DateTime(9999, 12, 31, 23, 59, 59) + New DateInterval(0, 0, 0, 0, 0, 1)",
     "InvalidArgumentException: a DateTime lies in the years 1 to 9999", true},
    {"Print New DateTime(2000, 1, 1) + New DateInterval(9223372036854775807)",
     "InvalidArgumentException: a DateTime lies in the years 1 to 9999", true},
    {"Print New DateTime(1e20)", "InvalidArgumentException: a DateTime lies in the years 1 to 9999",
     true},
    {"Print DateTime.FromString(\"2024-2-3x\")",
     "InvalidArgumentException: \"2024-2-3x\" is no date in the form YYYY-MM-DD "
     "[HH:MM[:SS[.fraction]]]",
     true},
    {"Print DateTime.FromString(\"24-01-01\")",
     "InvalidArgumentException: \"24-01-01\" is no date in the form YYYY-MM-DD "
     "[HH:MM[:SS[.fraction]]]",
     true},
    {"Print DateTime.FromString(\"2024-02-30\")",
     "InvalidArgumentException: day 30 is outside 1 to 29", true},
    {"Var d As DateTime\nPrint d.Year", "NilObjectException: Year of a Nil DateTime", true},
    {"Var d As DateTime\nPrint d - New DateInterval(1)", "NilObjectException: operator - of Nil",
     true},
    {"Var i As DateInterval\ni.Days = 1", "NilObjectException: Days of a Nil DateInterval", true},
    {"Print DateTime.Now.Weekday", "DateTime has no member Weekday", false},
    {"Var d As DateTime = DateTime.Now\nd.Year = 2000", "DateTime.Year cannot be assigned", false},
    {"Print New DateTime(2000, 1)",
     "New DateTime takes secondsFrom1970, or year, month, day and up to hour, minute, second "
     "and nanosecond, not 2 arguments",
     false},
    {"Var n As Integer = New DateTime(2000, 1, 1) - New DateTime(1999, 1, 1)",
     "type mismatch: expected Integer, got DateInterval", false},
    {"Print New DateTime(2000, 1, 1) + New DateTime(1999, 1, 1)",
     "operator + cannot combine DateTime and DateTime", false},
};

TEST_F(ScriptTest, BadDatesStopWithTheirErrors) {
  for (const BadDate& bad : kBadDates) {
    const Outcome o = run(bad.source);
    EXPECT_TRUE(o.error.ends_with(bad.error)) << bad.source << "\n" << o.error;
    EXPECT_EQ(o.runtime, bad.runtime) << bad.source;
    EXPECT_EQ(o.output, "") << bad.source;
  }
}

// DateTime.Now is the system's clock in seconds from 1970 (GMT), and its parts agree with them.
TEST_F(ScriptTest, NowIsTheClock) {
  using std::chrono::system_clock;
  const auto seconds = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(system_clock::now().time_since_epoch())
        .count();
  };
  const long long before = seconds();
  const Outcome o = run("Var now As DateTime = DateTime.Now\n"
                        "Var again As New DateTime(now.Year, now.Month, now.Day, now.Hour, "
                        "now.Minute, now.Second, now.Nanosecond)\n"
                        "Print Floor(now.SecondsFrom1970), again = now");
  const long long after = seconds();
  ASSERT_EQ(o.error, "");
  const long long shown = std::stoll(o.output);
  EXPECT_GE(shown, before);
  EXPECT_LE(shown, after);
  EXPECT_TRUE(o.output.ends_with(" True\n")) << o.output;
}

} // namespace
