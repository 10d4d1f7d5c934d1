// PolygonF.Contains on a grid of points: a square (its outline in grey) from 20 to 80, with
// points exactly on its four edges (the grid's 20 and 80 across and down), and a self-crossing star, filled by the even-odd rule. Dark points are
// contained, light ones are not.
Var pic As New Picture(220, 100)
Var g As Graphics = pic.Graphics
g.DrawingColor = &cFFFFFF
g.FillRectangle(0, 0, 220, 100)

Var square As New PolygonF(New RectF(20, 20, 80, 80))
g.DrawingColor = &cA0A0A0
square.Draw(g)
MarkGrid(g, square, 10, 90, 10, 10)

Var star As New PolygonF
For i As Integer = 0 To 4
  Var tip As New PointF(0, -42)
  tip.Rotate(144 * i, New PointF(0, 0))
  star.Add(tip)
Next
star.Offset(160, 52)
g.DrawingColor = &cA0A0A0
star.Draw(g)
MarkGrid(g, star, 110, 210, 5, 5)
pic.Save("polygon_contains.png")

Sub MarkGrid(g As Graphics, p As PolygonF, left As Integer, right As Integer, top As Integer, stepSize As Integer)
  For y As Integer = top To 95 Step stepSize
    For x As Integer = left To right Step stepSize
      If p.Contains(x, y) Then
        g.DrawingColor = &c203040
        g.FillOval(x - 2, y - 2, 5, 5)
      Else
        g.DrawingColor = &cD0D0D0
        g.FillOval(x - 1, y - 1, 3, 3)
      End If
    Next
  Next
End Sub
