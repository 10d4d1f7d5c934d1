// An open path stroked 14 wide with round joins and each end cap (butt, round, square), and the
// path itself.
Var pic As New Picture(330, 110)
Var g As Graphics = pic.Graphics
g.DrawingColor = &cFFFFFF
g.FillRectangle(0, 0, 330, 110)

For cap As Integer = 0 To 2
  Var path As New PolygonF
  path.Add(20 + cap * 105, 85)
  path.Add(50 + cap * 105, 25)
  path.Add(90 + cap * 105, 85)
  Var band As New RegionF(path, 14, False, 0, cap)
  g.DrawingColor = &c4070C0
  band.Fill(g)
  g.DrawingColor = &cE03020
  path.DrawPath(g)
Next
pic.Save("region_stroke.png")
