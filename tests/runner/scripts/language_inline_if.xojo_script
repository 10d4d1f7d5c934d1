' If(condition, a, b) evaluates the condition and then only the value it chooses, which takes
' the type both values share.
For Each n As Integer In Array(-2, 0, 3)
  Print n, If(n < 0, "negative", If(n = 0, "zero", "positive"))
Next
Print If(True, 7, 2.5) / 2, If(False, 1, 2.5)
Print If(True, "no call", Loud("never"))
Print If(False, Loud("never"), Loud("called"))
Var none As String = If(Ready, "ready", "")
Print "[" + none + "]"
Function Loud(s As String) As String
  Print "evaluated", s
  Return s
End Function
Function Ready() As Boolean
End Function
