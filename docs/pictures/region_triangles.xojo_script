// RegionF.Triangle: a frame with an island in its hole, and a notched square, cut into triangles.
Var pic As New Picture(220, 110)
Var g As Graphics = pic.Graphics
g.DrawingColor = &cFFFFFF
g.FillRectangle(0, 0, 220, 110)

Var frame As New RegionF(New RectF(10, 10, 100, 100))
frame = frame - New RegionF(New RectF(30, 30, 80, 80))
frame = frame Or New RegionF(New RectF(45, 45, 65, 65))
Var notched As New RegionF(New RectF(120, 10, 210, 100))
notched = notched - New RegionF(New RectF(150, 0, 180, 60))

For Each r As RegionF In Array(frame, notched)
  g.DrawingColor = &cA0C0E0
  r.Fill(g)
  g.DrawingColor = &c203040
  For k As Integer = 1 To r.TriangleCount
    r.Triangle(k).Draw(g)
  Next
Next
pic.Save("region_triangles.png")
