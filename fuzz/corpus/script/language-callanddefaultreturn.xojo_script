' Call runs a Function for what it does and drops its result; a Function that ends without a
' Return, or leaves by Exit Function, gives the default value of its type.
Var entries() As String
Call Logged(entries, "first")
Call Logged entries, "second"
Logged(entries, "third")
Print Join(entries, ", ")
Print Half(8), Half(-8), "[" + Name(0) + "]", Name(1), Ratio, Ready
Function Logged(list() As String, entry As String) As Integer
  list.Add entry
  Return list.Count
End Function
Function Half(n As Integer) As Integer
  If n > 0 Then Return n \ 2
End Function
Function Name(n As Integer) As String
  If n = 0 Then Exit Function
  Return "one"
End Function
Function Ratio() As Double
End Function
Function Ready() As Boolean
End Function
