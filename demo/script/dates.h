// The language's DateTime and DateInterval, kept by the runner: objects of no class of the
// script (Instance::date), so that arrays, Variants, Objects and Dictionaries hold them as they
// hold the script's objects. A DateTime is an instant, read in GMT; a DateInterval a count of
// years, months, days, hours, minutes, seconds and nanoseconds, each assignable. The calendar is
// the C++ library's (std::chrono's civil days), years 1 to 9999.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "operator_codes.h"
#include "runtime.h"

namespace script {

struct DateValue {
  bool interval = false;
  // A DateTime: whole seconds from 1970-01-01 00:00:00 GMT, and the nanoseconds after them
  // (0 to 999 999 999).
  int64_t seconds = 0;
  int64_t nanosecond = 0;
  // A DateInterval: Years, Months, Days, Hours, Minutes, Seconds, NanoSeconds.
  std::array<XojoInteger, 7> parts{};
};

// "DateTime" or "DateInterval".
TypeId dateTypeOf(const DateValue& d);
// Whether `type` is DateTime or DateInterval (in any case); its own spelling.
std::optional<std::string> dateTypeNamed(std::string_view type);
// A DateTime or a DateInterval, as a check computes with.
Operand sampleDate(const std::string& type);
// New DateTime(year, month, day [, hour, minute, second, nanosecond]), New
// DateTime(secondsFrom1970), New DateInterval([years, months, days, hours, minutes, seconds,
// nanoseconds]); InvalidArgumentException for a date that is none or outside the years.
Operand newDate(Runtime& rt, Position at, const std::string& type,
                const std::vector<Operand>& args);
// DateTime.Now and DateTime.FromString(text).
Operand dateTimeNow();
Operand dateTimeFromString(Position at, const std::string& text);
// The members of a DateTime or a DateInterval (also of a Nil declared as one, which raises
// NilObjectException); nullopt when `self` is neither.
std::optional<Operand> dateMember(Position at, const Operand& self, const std::string& name,
                                  const std::vector<Operand>& args);
// interval.Years = value and the other parts; false when `self` is no DateInterval.
bool assignDateMember(Runtime& rt, Position at, const Operand& self, const std::string& name,
                      const std::vector<Operand>& args, const Operand& value);
// DateTime + DateInterval, DateTime - DateInterval, DateTime - DateTime (a DateInterval) and the
// comparisons of two DateTimes; nullopt where neither side is a DateTime or a DateInterval, and
// for = and <> beside a Nil, which compare references.
std::optional<Operand> dateOperation(Position at, Operator op, const Operand& a, const Operand& b);
// As Print shows it: a DateTime as ToString gives it, a DateInterval with its parts.
std::string dateText(const DateValue& d);

} // namespace script
