// LineF.Contains with zone 6, for the same segment drawn left to right (top) and right to left
// (bottom): dark points are contained; grey points lie within 6 by PointDistanceFromLine.
Var pic As New Picture(160, 110)
Var g As Graphics = pic.Graphics
g.DrawingColor = &cFFFFFF
g.FillRectangle(0, 0, 160, 110)

MarkZone(g, New LineF(30, 30, 130, 30), 10)
MarkZone(g, New LineF(130, 80, 30, 80), 60)
pic.Save("line_contains.png")

Sub MarkZone(g As Graphics, segment As LineF, top As Integer)
  For y As Integer = top To top + 40 Step 3
    For x As Integer = 10 To 150 Step 3
      Var pt As New PointF(x, y)
      If segment.Contains(pt, 6) Then
        g.DrawingColor = &c203040
        g.FillRectangle(x - 1, y - 1, 3, 3)
      ElseIf segment.PointDistanceFromLine(pt) <= 6 Then
        g.DrawingColor = &cB0B0B0
        g.FillRectangle(x - 1, y - 1, 3, 3)
      End If
    Next
  Next
  g.DrawingColor = &cE03020
  segment.Draw(g)
  g.FillOval(segment.x1 - 3, segment.y1 - 3, 6, 6)
End Sub
