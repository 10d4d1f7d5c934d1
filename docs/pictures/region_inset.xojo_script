// Inset by -8 of an L-shaped region (grey) with round, miter (limit 2) and square joins.
Var pic As New Picture(330, 110)
Var g As Graphics = pic.Graphics
g.DrawingColor = &cFFFFFF
g.FillRectangle(0, 0, 330, 110)

For join As Integer = 0 To 2
  Var shape As New RegionF(New RectF(20, 20, 60, 90))
  shape = shape Or New RegionF(New RectF(20, 60, 90, 90))
  shape.Offset(join * 105, 0)
  Var grown As RegionF = shape.Clone
  grown.Inset(-8, join, 2)
  g.DrawingColor = &cA0C0E0
  grown.Fill(g)
  g.DrawingColor = &c909090
  shape.Fill(g)
  g.DrawingColor = &c203040
  grown.Draw(g)
Next
pic.Save("region_inset.png")
