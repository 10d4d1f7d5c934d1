// The four set operations on a square with a square hole (a) and a disc-like octagon (b): from
// left to right a Or b, a And b, a - b, a Xor b. Holes stay open.
Var pic As New Picture(420, 110)
Var g As Graphics = pic.Graphics
g.DrawingColor = &cFFFFFF
g.FillRectangle(0, 0, 420, 110)

Var results() As RegionF
For k As Integer = 0 To 3
  Var a As New RegionF(New RectF(10, 10, 70, 70))
  a = a - New RegionF(New RectF(25, 25, 45, 45))
  Var b As New RegionF(Octagon(70, 70, 32))
  Var r As RegionF
  Select Case k
  Case 0
    r = a Or b
  Case 1
    r = a And b
  Case 2
    r = a - b
  Case 3
    r = a Xor b
  End Select
  r.Offset(k * 105, 0)
  g.DrawingColor = &c4070C0
  r.Fill(g)
  g.DrawingColor = &c203040
  r.Draw(g)
Next
pic.Save("region_operations.png")

Function Octagon(cx As Double, cy As Double, radius As Double) As PolygonF
  Var p As New PolygonF
  For k As Integer = 0 To 7
    p.Add(cx + radius * Cos(k * 3.14159265358979 / 4), cy + radius * Sin(k * 3.14159265358979 / 4))
  Next
  Return p
End Function
