' The numeric loop: a million products added to a Double.
Var started As Double = Microseconds
Var s As Double
For i As Integer = 0 To 999999
  s = s + i * 0.5
Next
Print Format(s, "0")
Print "microseconds", Round(Microseconds - started)
