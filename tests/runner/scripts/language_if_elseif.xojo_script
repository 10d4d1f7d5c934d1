For i As Integer = 1 To 4
  If i = 1 Then
    Print i, "one"
  ElseIf i = 2 Or i = 3 Then
    Print i, "two or three"
  Else
    Print i, "more"
  End If
Next
If 1 > 2 Then Print "no" Else Print "one-line Else"
If True Then If False Then Print "inner" Else Print "inner Else"
If Not (1 = 2) Then
End If
