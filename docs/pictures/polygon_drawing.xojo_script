// PolygonF on a Picture with its own drawing methods: a five-pointed star filled (Fill),
// outlined (Draw) and drawn as an open path (DrawPath: no line from the last corner back to the
// first).
Var pic As New Picture(300, 100)
Var g As Graphics = pic.Graphics
g.DrawingColor = &cFFFFFF
g.FillRectangle(0, 0, 300, 100)

For panel As Integer = 0 To 2
  Var star As New PolygonF
  For i As Integer = 0 To 4
    Var tip As New PointF(0, -42)
    tip.Rotate(144 * i, New PointF(0, 0))
    star.Add(tip)
  Next
  star.Offset(panel * 100 + 50, 52)
  g.DrawingColor = &c2050C0
  g.PenSize = 2
  Select Case panel
  Case 0
    star.Fill(g)
  Case 1
    star.Draw(g)
  Case 2
    star.DrawPath(g)
  End Select
Next
pic.Save("polygon_drawing.png")
