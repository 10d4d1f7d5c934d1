' DateTime and DateInterval: an instant of the calendar, read in GMT, and a span of it.
Var landing As New DateTime(1969, 7, 20, 20, 17, 40)
Print landing, landing.SQLDate, landing.DayOfWeek, landing.DayOfYear, landing.WeekOfYear
Print landing.Year, landing.Month, landing.Day, landing.Hour, landing.Minute, landing.Second
Print landing.SecondsFrom1970, New DateTime(0).SQLDateTime

' An interval: years and months along the calendar (the day kept, or the month's last), then
' days and time.
Var span As New DateInterval(0, 1, 1, 2)
Print New DateTime(2024, 1, 31) + span, New DateTime(2024, 3, 31) - span
span.Years = 1
Print span.Years, span.Months, span.Days, span.Hours

' The difference of two DateTimes is an interval; they compare as instants.
Var since As DateInterval = New DateTime(2024, 2, 29, 12, 0) - landing
Print since
Print landing < New DateTime(2024, 2, 29), landing = New DateTime(-14182940)

' From text in the SQL forms, and now.
Var parsed As DateTime = DateTime.FromString("2000-01-01 12:30:15.25")
Print parsed.ToString, parsed.Nanosecond, parsed.DayOfWeek
Print DateTime.Now > parsed
Try
  Print New DateTime(2023, 2, 29)
Catch e As InvalidArgumentException
  Print "InvalidArgumentException:", e.Message
End Try
