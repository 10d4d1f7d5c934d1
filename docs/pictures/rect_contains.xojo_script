// RectF: Fill and Draw on a Picture, and Contains and EllipseContains on a grid of points,
// some of them exactly on the edges.
Var pic As New Picture(200, 140)
Var g As Graphics = pic.Graphics
g.DrawingColor = &cFFFFFF
g.FillRectangle(0, 0, 200, 140)

Var r As New RectF(20, 20, 180, 120)
g.DrawingColor = &cDDE6F0
r.Fill(g)
g.DrawingColor = &c8090A0
r.Draw(g)
g.DrawOval(20, 20, 160, 100)

For y As Integer = 0 To 140 Step 20
  For x As Integer = 0 To 200 Step 20
    If r.Contains(x, y) Then
      g.DrawingColor = &c203040
      g.FillOval(x - 4, y - 4, 8, 8)
    End If
    If r.EllipseContains(New PointF(x, y)) Then
      g.DrawingColor = &cE03020
      g.FillOval(x - 2, y - 2, 4, 4)
    End If
  Next
Next
pic.Save("rect_contains.png")
