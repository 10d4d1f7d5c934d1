' The whole script is checked before anything runs: every error, also where no run would reach,
' is reported with its line and column, and nothing is printed.
Print "not printed"
If False Then
  Print Undefinedd(3)
End If
Function Half(n As Integer) As Integer
  If n > 0 Then Return n / "2"
End Function
