// A block the script ends inside is reported at the line that opens it.
Var n As Integer = 3
While n > 0
  n = n - 1
  If n = 1 Then
    Print n
  End If
