// RegionF, every operation once: made from rectangles, polygons and stroked paths, combined,
// measured, taken apart into outlines and triangles, grown, shrunk, moved and drawn, and what
// bad input raises.
Var plate As New RegionF(New RectF(0, 0, 100, 60))
Var hole As New RegionF(New RectF(20, 20, 40, 40))
plate = plate - hole
Var tab As New RegionF(New RectF(80, 40, 140, 80))
Print "plate", plate.Area, "outlines", plate.OutlineCount, "hole?", plate.IsHole(2)
Print "Or", (plate Or tab).Area, "And", (plate And tab).Area, "-", (plate - tab).Area, "Xor", (plate Xor tab).Area
Print "Union", plate.Union(New RectF(80, 40, 140, 80)).Area, "Intersection", plate.Intersection(tab).Area
Print "Difference", plate.Difference(tab).Area, "ExclusiveOr", plate.ExclusiveOr(tab).Area

// A bow tie by the even-odd and the non-zero rule, and a star whose centre only one covers.
Var bow As New PolygonF
bow.Add(0, 0)
bow.Add(10, 10)
bow.Add(10, 0)
bow.Add(0, 10)
Print "bow tie", New RegionF(bow).Area, New RegionF(bow, 1).Area

Var star As New PolygonF
For k As Integer = 0 To 4
  star.Add(50 + 40 * Cos(k * 4 * 3.14159265358979 / 5), 50 + 40 * Sin(k * 4 * 3.14159265358979 / 5))
Next
Print "star centre", New RegionF(star, 0).Contains(50, 50), New RegionF(star, 1).Contains(50, 50)

// Measures and parts.
Var b As RectF = plate.Bounds
Print "bounds", b.Left, b.Top, b.Right, b.Bottom
Print "contains", plate.Contains(10, 10), plate.Contains(New PointF(30, 30))
Print "outline 1", plate.Outline(1).CornerCount, plate.Outline(1).Area
Var total As Double
For k As Integer = 1 To plate.TriangleCount
  total = total + plate.Triangle(k).Area
Next
Print "triangles", plate.TriangleCount, total
Print "hull", plate.ConvexHull.CornerCount, "intersects", plate.Intersects(tab), plate.IsEmpty

// Growing, shrinking, simplifying and moving.
Var grown As RegionF = plate.Clone
grown.Inset(-5)
Print "grown", Round(grown.Area), grown.OutlineCount
Var mitred As RegionF = plate.Clone
mitred.Inset(-5, 1, 2)
Print "mitred", mitred.Area
Var shrunk As RegionF = plate.Clone
shrunk.Inset(10)
Print "shrunk", shrunk.Area, shrunk.OutlineCount
shrunk.Inset(30)
Print "gone", shrunk.IsEmpty
plate.Offset(10, 10)
plate.Scale(2)
plate.Rotate(90, New PointF(0, 0))
Print "moved", plate.Area, plate.Bounds.Left, plate.Bounds.Top
plate.Simplify(0.5)
Print "simplified", plate.Outline(1).CornerCount

// Stroked paths.
Var path As New PolygonF
path.Add(0, 0)
path.Add(100, 0)
Print "stroked", New RegionF(path, 10, False, 0, 0).Area, New RegionF(New LineF(0, 0, 0, 100), 10, 2).Area

// Drawing.
Var pic As New Picture(160, 100)
grown.Fill(pic.Graphics)
grown.Draw(pic.Graphics)
Print "drawn"

// Bad input raises, and nothing changes.
Var bad As New PolygonF
bad.Add(0, 0)
bad.Add(1 / 0, 0)
bad.Add(1, 1)
Try
  Var r As RegionF = tab.Union(bad)
Catch e As InvalidArgumentException
  Print e.Message
End Try
Try
  tab.Inset(1, 5, 2)
Catch e As InvalidArgumentException
  Print e.Message
End Try
Try
  Print tab.Outline(3).Area
Catch e As OutOfBoundsException
  Print e.Message
End Try
Try
  Var nothing As RegionF
  Print tab.Intersects(nothing)
Catch e As NilObjectException
  Print "Nil raises NilObjectException"
End Try
Print "tab", tab.Area
