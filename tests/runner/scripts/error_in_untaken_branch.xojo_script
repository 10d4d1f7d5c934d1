' An error where no run would reach it stops the script before anything runs.
Print "not printed"
If False Then
  Print Undefinedd(3)
End If
