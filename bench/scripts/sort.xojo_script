' Sorting 100 000 Doubles, made by a linear congruential sequence (not timed).
Var values() As Double
Var x As Integer = 12345
For i As Integer = 1 To 100000
  x = (x * 1103515245 + 12345) Mod 2147483648
  values.Add(x / 2147483648)
Next
Var started As Double = Microseconds
values.Sort
Var elapsed As Double = Microseconds - started
Print Format(values(0), "0.000000000"), Format(values(50000), "0.000000000"), Format(values(99999), "0.000000000")
Print "microseconds", Round(elapsed)
