' Method calls on a script class: 300 000 calls of a method that updates two properties.
Class Accumulator
  Var total As Double
  Var count As Integer

  Sub Add(x As Double)
    total = total + x
    count = count + 1
  End Sub
End Class

Var started As Double = Microseconds
Var acc As New Accumulator
For i As Integer = 1 To 300000
  acc.Add(i)
Next
Print acc.count, Format(acc.total, "0")
Print "microseconds", Round(Microseconds - started)
