' Dates at the edges of their years and of their parts, intervals that overflow, and objects
' whose Destructors run when the script ends, one of them in a cycle, one raising.
Var first As New DateTime(1, 1, 1)
Var last As New DateTime(9999, 12, 31, 23, 59, 59, 999999999)
Print last - first, first - last, last.WeekOfYear, first.DayOfWeek
Var huge As New DateInterval(-9223372036854775807, 12, 0, 0, 0, 0, -1)
Try
  Print last + huge
Catch e As InvalidArgumentException
  Print e.Message
End Try
huge.Months = 9223372036854775807
For Each text As String In Array("0001-01-01T00:00", "9999-12-31 23:59:59.999999999", "2024-02-29 ", "x")
  Try
    Print DateTime.FromString(text).SecondsFrom1970
  Catch e As InvalidArgumentException
    Print e.Message
  End Try
Next
Var kept() As DateTime
kept.Add DateTime.Now
Var held As New Dictionary
held.Value(kept(0)) = New DateInterval(0, 0, 1)
Class Ending
  Var other As Ending
  Var stamp As DateTime = New DateTime(-1.5)
  Shared Var count As Integer
  Sub Destructor()
    count = count + 1
    Print "ending", stamp, count
    If count = 3 Then Raise New RuntimeException("the third")
  End Sub
End Class
Var a As New Ending
Var b As New Ending
b.other = New Ending
Var c As New Ending
c.other = New Ending
c.other.other = c
Print "end"
