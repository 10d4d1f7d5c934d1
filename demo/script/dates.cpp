/*
 * Implements the script's DateTime and DateInterval: both are Instance objects with no class
 * holding a DateValue, a DateTime being an instant in GMT as seconds from 1970 plus a nanosecond,
 * limited to the years 1 to 9999, and a DateInterval seven signed parts in the order of
 * kPartNames. Calendar work goes through std::chrono's civil types: civilOf splits an instant into
 * its day and time of day, fromCivil and plusMonths build one back, and instant normalises and
 * range-checks each DateTime they give. The exported functions build values, read and assign
 * members, apply operators and render text; the member and operator ones give nullopt or false for
 * an operand that is no date.
 */
#include "dates.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "classes.h"
#include "messages.h"
#include "names.h"

namespace script {

namespace {

namespace chr = std::chrono;

constexpr int64_t kDay = 86400;
constexpr int64_t kBillion = 1000000000;
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
// Indexed like DateValue::parts and by the constants below; also the spelling of an interval's
// members and of its text.
constexpr const char* kPartNames[] = {"Years",   "Months",  "Days",       "Hours",
                                      "Minutes", "Seconds", "NanoSeconds"};
constexpr size_t kYears = 0, kMonths = 1, kDays = 2, kHours = 3, kMinutes = 4, kSeconds = 5,
                 kNanoseconds = 6;

// Rounds toward negative infinity, where / truncates: floorDiv(-1, 86400) is -1, so the last
// second before 1970 falls on 1969-12-31.
int64_t floorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return a % b != 0 && (a < 0) != (b < 0) ? q - 1 : q;
}

// Midnight GMT of `date` as seconds from 1970, negative for earlier days.
int64_t secondsOf(const chr::year_month_day& date) {
  return static_cast<int64_t>(chr::sys_days{date}.time_since_epoch().count()) * kDay;
}

// The first and last second a DateTime may hold: midnight of 0001-01-01 and 23:59:59 of
// 9999-12-31.
const int64_t kFirstSecond = secondsOf(chr::year{kFirstYear} / 1 / 1);
const int64_t kLastSecond = secondsOf(chr::year{kLastYear} / 12 / 31) + kDay - 1;

ScriptError outsideTheYears(Position at) {
  return raised(at, "InvalidArgumentException",
                "a DateTime lies in the years " + std::to_string(kFirstYear) + " to " +
                    std::to_string(kLastYear));
}

// A sum or product of a date's arithmetic, or the error of a date outside the years.
int64_t add(Position at, int64_t a, int64_t b) {
  int64_t sum;
  // The builtin reports a result int64 cannot hold instead of leaving it undefined; such a result
  // lies beyond the years anyway, so it gets the same error.
  if (__builtin_add_overflow(a, b, &sum)) throw outsideTheYears(at);
  return sum;
}
int64_t times(Position at, int64_t a, int64_t b) {
  int64_t product;
  if (__builtin_mul_overflow(a, b, &product)) throw outsideTheYears(at);
  return product;
}

// The instant `seconds` and `nanoseconds` after 1970 (the nanoseconds any number, carried into
// the seconds); the error when it falls outside the years.
DateValue instant(Position at, int64_t seconds, int64_t nanoseconds) {
  // Carrying first keeps the nanosecond in 0 to 999999999: seconds 10 and nanoseconds -1 give 9
  // and 999999999, and the range check sees the carried seconds.
  const int64_t carried = floorDiv(nanoseconds, kBillion);
  DateValue d;
  d.seconds = add(at, seconds, carried);
  d.nanosecond = nanoseconds - carried * kBillion;
  if (d.seconds < kFirstSecond || d.seconds > kLastSecond) throw outsideTheYears(at);
  return d;
}

// The calendar day of an instant in GMT, and the seconds since its midnight.
struct Civil {
  chr::sys_days day;
  chr::year_month_day date;
  int64_t secondOfDay;
};

Civil civilOf(const DateValue& d) {
  // floorDiv keeps secondOfDay in 0 to 86399 before 1970: seconds -1 gives day -1, which is
  // 1969-12-31, and second 86399.
  const int64_t days = floorDiv(d.seconds, kDay);
  const chr::sys_days day{chr::days{days}};
  return {day, chr::year_month_day{day}, d.seconds - days * kDay};
}

Operand dateOperand(const DateValue& d) {
  // Only `date` is set: no class, no fields, no method; the operand's type is the one dateTypeOf
  // names.
  auto object = std::make_shared<Instance>(
      Instance{nullptr, {}, false, nullptr, {}, {}, {}, std::make_shared<DateValue>(d)});
  return {host::Value::nil(), dateTypeOf(d), nullptr, nullptr, nullptr, std::move(object)};
}

// "DateTime" or "DateInterval" when `o` is one (or a Nil declared as one), in the spelling every
// operand's type has; null for any other. Asked of every operator's operands and of every
// member's object, so compared by size first.
std::optional<std::string_view> dateTypeOfOperand(const Operand& o) {
  const std::string_view type = o.type;
  if (type == "DateTime" || type == "DateInterval") return type;
  return std::nullopt;
}

const DateValue* dateOf(const Operand& o) {
  return o.instance ? o.instance->date.get() : nullptr;
}

void checkPart(Position at, const char* what, XojoInteger v, XojoInteger least, XojoInteger most) {
  if (v < least || v > most)
    throw raised(at, "InvalidArgumentException",
                 std::string(what) + " " + std::to_string(v) + " is outside " +
                     std::to_string(least) + " to " + std::to_string(most));
}

// The DateTime of a day of the calendar and a time of that day, in GMT.
DateValue fromCivil(Position at, const std::array<XojoInteger, 7>& p) {
  // Year and month come first, since the day's range depends on them: the last day is 29 for
  // 2024-02 and 28 for 2023-02. Seconds stop at 59, so no leap second is taken.
  checkPart(at, "year", p[0], kFirstYear, kLastYear);
  checkPart(at, "month", p[1], 1, 12);
  const chr::year_month yearMonth{chr::year{static_cast<int>(p[0])},
                                  chr::month{static_cast<unsigned>(p[1])}};
  const auto last = static_cast<unsigned>(chr::year_month_day_last{yearMonth / chr::last}.day());
  checkPart(at, "day", p[2], 1, last);
  checkPart(at, "hour", p[3], 0, 23);
  checkPart(at, "minute", p[4], 0, 59);
  checkPart(at, "second", p[5], 0, 59);
  checkPart(at, "nanosecond", p[6], 0, kBillion - 1);
  const chr::year_month_day date = yearMonth / chr::day{static_cast<unsigned>(p[2])};
  return instant(at, secondsOf(date) + p[3] * 3600 + p[4] * 60 + p[5], p[6]);
}

DateValue fromSeconds(Position at, double seconds) {
  // The range is checked on the double before the cast to int64, which NaN or a huge value could
  // not survive.
  if (!std::isfinite(seconds) || seconds < static_cast<double>(kFirstSecond) ||
      seconds >= static_cast<double>(kLastSecond + 1))
    throw outsideTheYears(at);
  const double whole = std::floor(seconds);
  // The fraction is rounded to whole nanoseconds: 1.5 gives second 1 and 500000000, and a fraction
  // rounding to 1e9 is carried by instant into the next second.
  return instant(at, static_cast<int64_t>(whole), std::llround((seconds - whole) * 1e9));
}

// `t` moved by `months` along the calendar: the same day of the month, or the month's last
// where it is shorter, at the same time of day.
DateValue plusMonths(Position at, const DateValue& t, int64_t months) {
  const Civil c = civilOf(t);
  // Counts months from year 0 as year*12 + month-1, so moving is one sum: 2024-01-31 plus 1 gives
  // 24289, which is 2024-02, whose last day 29 then replaces the 31.
  const int64_t index = add(
      at, static_cast<int>(c.date.year()) * int64_t{12} + static_cast<unsigned>(c.date.month()) - 1,
      months);
  // floorDiv sends a negative index to a year below 1, which the next line rejects.
  const int64_t year = floorDiv(index, 12);
  if (year < kFirstYear || year > kLastYear) throw outsideTheYears(at);
  const chr::year_month moved{chr::year{static_cast<int>(year)},
                              chr::month{static_cast<unsigned>(index - year * 12 + 1)}};
  const chr::day last = chr::year_month_day_last{moved / chr::last}.day();
  const chr::year_month_day date = moved / std::min(c.date.day(), last);
  return instant(at, secondsOf(date) + c.secondOfDay, t.nanosecond);
}

// t + interval (`sign` 1) or t - interval (-1): years and months along the calendar first, then
// the rest as time.
DateValue plus(Position at, const DateValue& t, const DateValue& interval, int sign) {
  // Each part is multiplied by the sign with overflow checked, so negating the smallest integer
  // also gets the year error.
  const auto part = [&](size_t i) { return times(at, interval.parts[i], sign); };
  // Years and months move along the calendar before any time is added, so order matters:
  // 2024-01-31 plus 1 month and 1 day goes to 2024-02-29, then 2024-03-01.
  const DateValue moved = plusMonths(at, t, add(at, times(at, part(kYears), 12), part(kMonths)));
  int64_t seconds = moved.seconds;
  const std::pair<size_t, int64_t> lengths[] = {
      {kDays, kDay}, {kHours, 3600}, {kMinutes, 60}, {kSeconds, 1}};
  for (const auto& [i, length] : lengths) seconds = add(at, seconds, times(at, part(i), length));
  // Nanoseconds go last; instant carries their excess or deficit into the seconds and checks the
  // range.
  return instant(at, seconds, add(at, moved.nanosecond, part(kNanoseconds)));
}

bool before(const DateValue& a, const DateValue& b) {
  return a.seconds < b.seconds || (a.seconds == b.seconds && a.nanosecond < b.nanosecond);
}

// later - earlier (not before it): the most whole months from earlier that do not pass later,
// then the days, hours, minutes, seconds and nanoseconds left.
DateValue between(Position at, const DateValue& later, const DateValue& earlier) {
  // Needs `later` not before `earlier`, so every part comes out non-negative.
  const Civil l = civilOf(later), e = civilOf(earlier);
  // The calendar months between, one fewer if stepping that far passes `later`: from 2024-01-31
  // 10:00 to 2024-03-01 09:00 the guess 2 reaches 2024-03-31 10:00, too far, so 1 month reaches
  // 2024-02-29 10:00 and 23 hours remain.
  int64_t months = (static_cast<int>(l.date.year()) - static_cast<int>(e.date.year())) * 12 +
                   static_cast<unsigned>(l.date.month()) - static_cast<unsigned>(e.date.month());
  DateValue step = plusMonths(at, earlier, months);
  if (before(later, step)) step = plusMonths(at, earlier, --months);
  int64_t seconds = later.seconds - step.seconds, nanoseconds = later.nanosecond - step.nanosecond;
  // Borrows a second when the nanoseconds would go negative.
  if (nanoseconds < 0) {
    nanoseconds += kBillion;
    --seconds;
  }
  DateValue d;
  d.interval = true;
  // Months split into years and months, seconds into days, hours, minutes and seconds, each but
  // the days below its next unit.
  d.parts = {months / 12,         months % 12,  seconds / kDay, seconds % kDay / 3600,
             seconds % 3600 / 60, seconds % 60, nanoseconds};
  return d;
}

std::string digits(const char* format, int64_t a, int64_t b, int64_t c) {
  // These formats write at most a ten-character date or an eight-character time, within 32 bytes.
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<long long>(a), static_cast<long long>(b),
                static_cast<long long>(c));
  return text;
}

std::string sqlDate(const Civil& c) {
  // The year is padded to four digits: year 5, month 3, day 1 gives "0005-03-01".
  return digits("%04lld-%02lld-%02lld", static_cast<int>(c.date.year()),
                static_cast<unsigned>(c.date.month()), static_cast<unsigned>(c.date.day()));
}

std::string sqlDateTime(const DateValue& d) {
  const Civil c = civilOf(d);
  return sqlDate(c) + " " +
         digits("%02lld:%02lld:%02lld", c.secondOfDay / 3600, c.secondOfDay % 3600 / 60,
                c.secondOfDay % 60);
}

// The week of the year as Xojo counts it by default: weeks start on Sunday, and the week that
// holds January 1 is the first (so the last days of December may be the next year's week 1).
XojoInteger weekOfYear(const Civil& c) {
  // c_encoding counts Sunday as 0, so this is the Sunday that opens c's week.
  const chr::sys_days sunday = c.day - chr::days{chr::weekday{c.day}.c_encoding()};
  const chr::sys_days nextYear{(c.date.year() + chr::years{1}) / 1 / 1};
  // If that week's Saturday is on or after next January 1, the week holds it and is week 1:
  // 2024-12-30 has Sunday 2024-12-29 and Saturday 2025-01-04.
  if (sunday + chr::days{6} >= nextYear) return 1;
  const chr::sys_days newYear{c.date.year() / 1 / 1};
  const chr::sys_days firstSunday = newYear - chr::days{chr::weekday{newYear}.c_encoding()};
  // Otherwise weeks count from the Sunday opening the week of this January 1: for 2024-01-07, a
  // Sunday, that is 2023-12-31, 7 days back, so week 2.
  return (sunday - firstSunday).count() / 7 + 1;
}

// The members of a DateTime.
std::optional<Operand> dateTimeMember(const DateValue& d, const std::string& name) {
  const Civil c = civilOf(d);
  const auto integer = [](int64_t v) { return Operand::of(host::Value(v)); };
  const chr::sys_days newYear{c.date.year() / 1 / 1};
  // DayOfWeek runs from 1 for Sunday to 7 for Saturday, DayOfYear from 1 for January 1.
  const std::pair<const char*, int64_t> integers[] = {
      {"Year", static_cast<int>(c.date.year())},
      {"Month", static_cast<unsigned>(c.date.month())},
      {"Day", static_cast<unsigned>(c.date.day())},
      {"Hour", c.secondOfDay / 3600},
      {"Minute", c.secondOfDay % 3600 / 60},
      {"Second", c.secondOfDay % 60},
      {"Nanosecond", d.nanosecond},
      {"DayOfWeek", chr::weekday{c.day}.c_encoding() + 1},
      {"DayOfYear", (c.day - newYear).count() + 1},
  };
  for (const auto& [member, v] : integers)
    if (sameName(name, member)) return integer(v);
  if (sameName(name, "WeekOfYear")) return integer(weekOfYear(c));
  if (sameName(name, "SecondsFrom1970"))
    return Operand::of(
        host::Value(static_cast<double>(d.seconds) + static_cast<double>(d.nanosecond) / 1e9));
  if (sameName(name, "SQLDate")) return Operand::of(host::Value(sqlDate(c)));
  if (sameName(name, "SQLDateTime") || sameName(name, "ToString"))
    return Operand::of(host::Value(sqlDateTime(d)));
  if (sameName(name, "IsDaylightSavingsTime")) return Operand::of(host::Value(false)); // GMT
  return std::nullopt;
}

// Reads `least` to `most` digits of `text` from `i` on.
std::optional<int64_t> number(const std::string& text, size_t& i, size_t least, size_t most) {
  int64_t v = 0;
  size_t n = 0;
  for (; n < most && i < text.size() && text[i] >= '0' && text[i] <= '9'; ++n, ++i)
    v = v * 10 + (text[i] - '0');
  if (n < least) return std::nullopt;
  return v;
}

} // namespace

TypeId dateTypeOf(const DateValue& d) {
  static const TypeId interval("DateInterval"), time("DateTime");
  return d.interval ? interval : time;
}

std::optional<std::string> dateTypeNamed(std::string_view type) {
  for (const char* own : {"DateTime", "DateInterval"})
    if (sameName(type, own)) return own;
  return std::nullopt;
}

Operand sampleDate(const std::string& type) {
  DateValue d;
  // Only the exact spelling DateInterval makes an interval; any other type gives a DateTime with
  // DateValue's default contents, which instant never checks.
  d.interval = type == "DateInterval";
  return dateOperand(d);
}

Operand newDate(Runtime& rt, Position at, const std::string& type,
                const std::vector<Operand>& args) {
  std::array<XojoInteger, 7> parts{};
  const auto wanted = [&](const char* what) {
    return ScriptError(at, "New " + type + " takes " + what + ", not " +
                               std::to_string(args.size()) + " arguments");
  };
  // A DateInterval takes 0 to 7 parts, missing ones left 0, none range-checked.
  if (type == "DateInterval") {
    if (args.size() > parts.size())
      throw wanted("0 to 7 arguments (years, months, days, hours, minutes, seconds, nanoseconds)");
  } else if (args.size() == 1) {
    return dateOperand(fromSeconds(at, rt.convert(at, args[0], TypeId::Double).value.asDouble()));
  } else if (args.size() < 3 || args.size() > parts.size()) {
    throw wanted("secondsFrom1970, or year, month, day and up to hour, minute, second and "
                 "nanosecond");
  }
  for (size_t i = 0; i < args.size(); ++i)
    parts[i] = rt.convert(at, args[i], TypeId::Integer).value.asInteger();
  if (type == "DateTime") return dateOperand(fromCivil(at, parts));
  DateValue d;
  d.interval = true;
  d.parts = parts;
  return dateOperand(d);
}

Operand dateTimeNow() {
  // Nanoseconds since the clock's epoch, which instant splits into seconds and a nanosecond and
  // range-checks; no source position is at hand, so {} is given.
  const int64_t now =
      chr::duration_cast<chr::nanoseconds>(chr::system_clock::now().time_since_epoch()).count();
  return dateOperand(instant({}, 0, now));
}

Operand dateTimeFromString(Position at, const std::string& text) {
  const auto fail = [&] {
    return raised(at, "InvalidArgumentException",
                  "\"" + text + "\" is no date in the form YYYY-MM-DD [HH:MM[:SS[.fraction]]]");
  };
  // Leading and trailing spaces are allowed; an empty or all-space text fails.
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) throw fail();
  std::array<XojoInteger, 7> parts{};
  const auto read = [&](size_t part, size_t least, size_t most, char before) {
    if (before && (i >= text.size() || text[i++] != before)) throw fail();
    const std::optional<int64_t> v = number(text, i, least, most);
    if (!v) throw fail();
    parts[part] = *v;
  };
  // Exactly four digits of year, then one or two each for month and day, so 2024-3-1 is taken.
  read(0, 4, 4, 0);
  read(1, 1, 2, '-');
  read(2, 1, 2, '-');
  const size_t time = text.find_first_not_of(' ', i);
  // A time follows either a T right after the date or spaces with more text after them; testing
  // `time` first keeps text[i] from being read at the end of the text.
  if (time != std::string::npos && (text[i] == 'T' || (text[i] == ' ' && time > i))) {
    i = text[i] == 'T' ? i + 1 : time;
    read(3, 1, 2, 0);
    read(4, 1, 2, ':');
    if (i < text.size() && text[i] == ':') read(5, 1, 2, ':');
    if (i < text.size() && text[i] == '.') {
      const size_t first = ++i;
      const std::optional<int64_t> fraction = number(text, i, 1, 9);
      if (!fraction) throw fail();
      parts[6] = *fraction;
      // Scales the fraction by its digit count: .5 reads 5, then eight times 10 gives 500000000.
      for (size_t n = i - first; n < 9; ++n) parts[6] *= 10;
    }
  }
  if (text.find_first_not_of(' ', i) != std::string::npos) throw fail();
  // fromCivil checks each part's range, so 2024-02-30 fails there.
  return dateOperand(fromCivil(at, parts));
}

std::optional<Operand> dateMember(Position at, const Operand& self, const std::string& name,
                                  const std::vector<Operand>& args) {
  const std::optional<std::string_view> dateType = dateTypeOfOperand(self);
  if (!dateType) return std::nullopt;
  const std::string type(*dateType);
  const DateValue* d = dateOf(self);
  // A date type holding no value, such as a Nil declared as DateTime, has no members to read.
  if (!d) throw raised(at, "NilObjectException", name + " of a Nil " + type);
  std::optional<Operand> member;
  if (d->interval) {
    // The part names are distinct, so at most one matches.
    for (size_t i = 0; i < d->parts.size(); ++i)
      if (sameName(name, kPartNames[i])) member = Operand::of(host::Value(d->parts[i]));
  } else {
    member = dateTimeMember(*d, name);
  }
  if (!member) throw noSuchMember(at, type, name);
  // Arguments are checked only after the member is found, so an unknown name is reported first.
  if (!args.empty())
    throw ScriptError(at, type + "." + name + " takes no arguments, not " +
                              std::to_string(args.size()));
  return member;
}

bool assignDateMember(Runtime& rt, Position at, const Operand& self, const std::string& name,
                      const std::vector<Operand>& args, const Operand& value) {
  const std::optional<std::string_view> dateType = dateTypeOfOperand(self);
  if (!dateType) return false;
  const std::string type(*dateType);
  DateValue* d = self.instance ? self.instance->date.get() : nullptr;
  // Only a DateInterval's parts may be assigned, and only without arguments; every DateTime member
  // is refused.
  if (type == "DateInterval")
    for (size_t i = 0; i < std::size(kPartNames); ++i)
      if (sameName(name, kPartNames[i]) && args.empty()) {
        // The value is converted before the Nil check, so a conversion error is reported first.
        const XojoInteger v = rt.convert(at, value, TypeId::Integer).value.asInteger();
        if (!d) throw raised(at, "NilObjectException", name + " of a Nil " + type);
        d->parts[i] = v;
        return true;
      }
  throw ScriptError(at, type + "." + name + " cannot be assigned");
}

std::optional<Operand> dateOperation(Position at, Operator op, const Operand& a, const Operand& b) {
  const std::optional<std::string_view> ta = dateTypeOfOperand(a), tb = dateTypeOfOperand(b);
  if (!ta && !tb) return std::nullopt;
  const bool aTime = ta == "DateTime", bTime = tb == "DateTime";
  const DateValue *x = dateOf(a), *y = dateOf(b);
  const auto present = [&] {
    if (!x || !y)
      throw raised(at, "NilObjectException", "operator " + std::string(spelling(op)) + " of Nil");
  };
  const bool equality = op == Operator::Equal || op == Operator::NotEqual;
  // Two DateTimes compare by instant, seconds then nanosecond.
  if (aTime && bTime && isComparison(op)) {
    if (equality && (!x || !y)) return std::nullopt; // compared as references
    present();
    const bool less = before(*x, *y), greater = before(*y, *x);
    const bool holds = op == Operator::Equal         ? !less && !greater
                       : op == Operator::NotEqual    ? less || greater
                       : op == Operator::Less        ? less
                       : op == Operator::Greater     ? greater
                       : op == Operator::LessOrEqual ? !greater
                                                     : !less;
    return Operand::of(host::Value(holds));
  }
  // DateTime plus or minus DateInterval moves along the calendar; mixes not handled here give
  // nullopt at the end.
  if (aTime && tb == "DateInterval" && (op == Operator::Add || op == Operator::Subtract)) {
    present();
    return dateOperand(plus(at, *x, *y, op == Operator::Add ? 1 : -1));
  }
  if (aTime && bTime && op == Operator::Subtract) {
    present();
    // between needs the later first, so an earlier left operand swaps the two and negates every
    // part: 2024-01-01 minus 2024-03-01 gives Months -2.
    if (!before(*x, *y)) return dateOperand(between(at, *x, *y));
    DateValue d = between(at, *y, *x);
    for (XojoInteger& part : d.parts) part = -part;
    return dateOperand(d);
  }
  return std::nullopt;
}

std::string dateText(const DateValue& d) {
  // An interval lists all seven parts, as in DateInterval{Years=0, Months=1, Days=0, ...}.
  if (!d.interval) return sqlDateTime(d);
  std::string text = "DateInterval{";
  for (size_t i = 0; i < d.parts.size(); ++i)
    text += std::string(i ? ", " : "") + kPartNames[i] + "=" + std::to_string(d.parts[i]);
  return text + "}";
}

} // namespace script
