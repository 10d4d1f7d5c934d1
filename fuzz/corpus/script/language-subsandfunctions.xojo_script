Print Fib(20), Twice(1.25), Answer, Answer()
Var x As Integer = 1
Var y As Integer = 2
Swap x, y
Print x, y
Var n As Integer = 5
Bump(n)
Print n
Var items() As String
Fill(items)
Print items.Count, items(1)
Print Sign(-4), Sign(0), Nothing
Greet "Xojo"

Function Fib(n As Integer) As Integer
  If n < 2 Then Return n
  Return Fib(n - 1) + Fib(n - 2)
End Function
Function Twice(d As Double) As Double
  Return d * 2
End Function
Function Answer() As Integer
  Return 42
End Function
Sub Swap(ByRef a As Integer, ByRef b As Integer)
  Var t As Integer = a
  a = b
  b = t
End Sub
Sub Bump(ByVal v As Integer)
  v = v + 1
End Sub
Sub Fill(list() As String)
  list.Add "first"
  list.Add "second"
End Sub
Function Sign(v As Integer) As String
  If v < 0 Then Return "negative"
  If v > 0 Then Return "positive"
  Return ""
End Function
Function Nothing() As Integer
  Return 0
End Function
Sub Greet(who As String)
  If who = "" Then Exit Sub
  Print "Hello, " + who
  Return
  Print "not reached"
End Sub
