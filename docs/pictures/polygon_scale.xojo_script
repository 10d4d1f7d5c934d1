// PolygonF.Scale(2, 2, 1, mode) for the modes 0, 1, 2 and 7: the triangle before (grey) and
// after (blue); the dot is corner 1 before scaling.
Var pic As New Picture(320, 80)
Var g As Graphics = pic.Graphics
g.DrawingColor = &cFFFFFF
g.FillRectangle(0, 0, 320, 80)

Var modes() As Integer = Array(0, 1, 2, 7)
For panel As Integer = 0 To 3
  Var tri As New PolygonF
  tri.Add 15, 15
  tri.Add 35, 15
  tri.Add 35, 35
  Var scaled As PolygonF = tri.Clone
  scaled.Scale(2, 2, 1, modes(panel))
  tri.Offset(panel * 80, 0)
  scaled.Offset(panel * 80, 0)
  g.DrawingColor = &cC8C8C8
  tri.Fill(g)
  g.DrawingColor = &c2050C0
  g.PenSize = 2
  scaled.Draw(g)
  g.PenSize = 1
  g.DrawingColor = &cE03020
  g.FillOval(tri.PointX(1) - 3, tri.PointY(1) - 3, 6, 6)
  g.DrawingColor = &cB0B0B0
  g.DrawLine(panel * 80 + 79, 0, panel * 80 + 79, 80)
Next
pic.Save("polygon_scale.png")
