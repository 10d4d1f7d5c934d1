For Each n As Integer In Array(1, 2, 5, 9, 12, -3)
  Select Case n
  Case 1, 2
    Print n, "one or two"
  Case 5 To 9
    Print n, "five to nine"
  Case Is >= 10
    Print n, "ten or more"
  Case Else
    Print n, "else"
  End Select
Next
Select Case "Apple"
Case "APPLE"
  Print "strings match without case"
End Select
Select Case 2.5
Case 1 To 2
  Print "no"
End Select
' Else alone is Case Else.
Select Case "pear"
Case "apple"
  Print "no"
Else
  Print "Else takes the rest"
End Select
