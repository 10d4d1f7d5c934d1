' Arrays of two and more dimensions: a(i, j), Ubound(a, d), LastIndex(d), Redim and ResizeTo
' with a bound for each dimension (the elements keep their indices where the new bounds have them).
Var grid(2, 3) As Integer
For i As Integer = 0 To Ubound(grid, 1)
  For j As Integer = 0 To grid.LastIndex(2)
    grid(i, j) = i * 10 + j
  Next
Next
Print grid(0, 0), grid(1, 2), grid(2, 3), Ubound(grid), grid.LastIndex, grid.Count
grid(1, 1) += 100
Print grid(1, 1)
Redim grid(3, 1)
Print grid.LastIndex(1), grid.LastIndex(2), grid(1, 1), grid(2, 1), grid(3, 1)
grid.ResizeTo(0, 0)
Print grid.Count, grid(0, 0)
Function Sum(values(,) As Integer) As Integer
  Var total As Integer
  For Each v As Integer In values
    total = total + v
  Next
  Return total
End Function
Print Sum(grid)
Var cube(1, 1, 1) As String
cube(1, 0, 1) = "corner"
Print cube(1, 0, 1), cube.LastIndex(3), cube.Count
Var total As Integer
For Each n As String In cube
  total = total + n.Length
Next
Print total
Try
  Print grid(1, 0)
Catch e As OutOfBoundsException
  Print "OutOfBoundsException:", e.Message
End Try
Try
  Print Ubound(grid, 3)
Catch e As OutOfBoundsException
  Print "OutOfBoundsException:", e.Message
End Try
