Var i As Integer
While i < 3
  i = i + 1
Wend
Print "While", i
Do Until i = 0
  i = i - 1
Loop
Print "Do Until", i
Do
  i = i + 2
Loop While i < 5
Print "Loop While", i
Do While False
  Print "never"
Loop
Do
  i = i - 1
  If i = 3 Then Exit
Loop
Print "Exit", i
For k As Integer = 10 DownTo 1 Step 4
  Print "DownTo", k
Next
For d As Double = 0 To 1 Step 0.25
  If d = 0.5 Then Continue For
  Print "Double", d
Next d
For a As Integer = 1 To 3
  For b As Integer = 1 To 3
    If b = 2 Then Continue For
    If a = 2 Then Exit For
    Print "inner", a, b
  Next
Next
Var outer As Integer
While True
  outer = outer + 1
  For c As Integer = 1 To 5
    If c = 2 And outer = 2 Then Exit While
    If c = 2 Then Continue While
  Next
Wend
Print "Exit While", outer
Var counter As Integer
For counter = 1 To 3
Next
Print "after the loop", counter
' Exit For and Continue For may name the loop by its variable, leaving or going on with an outer
' For from an inner one.
For row As Integer = 1 To 3
  For Each column As String In Array("a", "b", "c")
    If column = "b" Then Continue For row
    If row = 3 Then Exit For row
    Print "named", row, column
  Next
Next
