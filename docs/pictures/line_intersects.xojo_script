// LineF.Intersects: the road (black) against other segments, green where road.Intersects(other)
// is True and red where it is False. A dot marks each segment's first end point.
Var pic As New Picture(230, 110)
Var g As Graphics = pic.Graphics
g.DrawingColor = &cFFFFFF
g.FillRectangle(0, 0, 230, 110)

Var road As New LineF(20, 60, 200, 60)
Var others() As LineF
others.Add(New LineF(50, 25, 50, 95))   // crosses
others.Add(New LineF(90, 60, 90, 20))   // ends on the road, from above
others.Add(New LineF(120, 60, 120, 100)) // ends on the road, from below
others.Add(New LineF(200, 60, 200, 100)) // shares an end point
others.Add(New LineF(150, 60, 225, 60))  // overlaps along the road

g.PenSize = 5
For Each other As LineF In others
  If road.Intersects(other) Then g.DrawingColor = &c30A040 Else g.DrawingColor = &cE03020
  other.Draw(g)
  g.FillOval(other.x1 - 5, other.y1 - 5, 10, 10)
Next
g.PenSize = 1
g.DrawingColor = &c000000
road.Draw(g)
pic.Save("line_intersects.png")
