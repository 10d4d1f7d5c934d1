' Variant: holds any value; it comes out as its own type, as what that converts to, as text, and
' from text that is a number. Anything else raises TypeMismatchException.
Var v As Variant
Print v.IsNull, v Is Nil
v = 42
Var i As Integer = v
Var d As Double = v
Var s As String = v
Print i, d, s, v + 1, v * 2.5, v = 42, v > 40, -v
v = "12.5"
d = v
Print d, v.DoubleValue, v.IntegerValue, v + "!", v.Length, v.Uppercase
v = True
Print v.StringValue, Not v, v.IsNull
v = 1.5
i = v
Print i, v.StringValue
Var things() As Variant = Array(1, "two", 3.5)
things.Add(&c00FF00)
For Each t As Variant In things
  Print t
Next
Function Twice(x As Variant) As Variant
  Return x + x
End Function
Print Twice(4), Twice("ab")
v = "abc"
Try
  i = v
Catch e As TypeMismatchException
  Print "TypeMismatchException:", e.Message
End Try
v = True
Try
  d = v.DoubleValue
Catch e As TypeMismatchException
  Print "TypeMismatchException:", e.Message
End Try
Var m As New Dictionary
v = m
Var back As Dictionary = v
back.Value("k") = "through a Variant"
Print m.Value("k"), v Is m
' The sized members convert as an assignment to their types does.
Var big As Variant = 4294967297.75
Print big.Int32Value, big.Int64Value, big.SingleValue
