// Drawing with the classes' own methods on a Picture: RectF.Fill and Draw, LineF.Draw, and
// PolygonF.Fill, Draw and DrawPath, each through the picture's Graphics, written to drawing.png
// in the working directory. The pixels read back show where each one painted.
Var pic As New Picture(160, 100)
Var g As Graphics = pic.Graphics
g.DrawingColor = &cFFFFFF
g.FillRectangle(0, 0, 160, 100)

' A rectangle from a location and a size, filled, then outlined.
Var box As New RectF(New PointF(10, 10), New SizeF(60, 40))
g.DrawingColor = &cF0C040
box.Fill(g)
g.DrawingColor = &c000000
box.Draw(g)

' A line across the rectangle, drawn two pixels wide.
Var road As New LineF(5, 80, 150, 20)
g.DrawingColor = &cE03020
g.PenSize = 2
road.Draw(g)
g.PenSize = 1

' A star: filled, its closed outline, and beside it the open path through the same corners.
Var star As New PolygonF
For i As Integer = 0 To 4
  Var tip As New PointF(0, -25)
  tip.Rotate(144 * i, New PointF(0, 0))
  star.Add(tip)
Next
star.Offset(110, 65)
g.DrawingColor = &c80A0E0
star.Fill(g)
g.DrawingColor = &c2050C0
star.Draw(g)
Var path As PolygonF = star.Clone
path.Offset(30, 0)
path.DrawPath(g)

Print "inside the box:", pic.RGBSurface.Pixel(40, 30)
Print "on its left edge:", pic.RGBSurface.Pixel(10, 30)
Print "the star's top arm:", pic.RGBSurface.Pixel(110, 50), "- its middle, covered twice:", pic.RGBSurface.Pixel(110, 65)
Print "outside everything:", pic.RGBSurface.Pixel(5, 5)
pic.Save("drawing.png")
Print "saved drawing.png"
