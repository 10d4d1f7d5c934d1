// PolygonF.Rotate by 30 degrees about the centre of the bounds, about corner 1 and about a
// point (the cross): the triangle before (grey) and after (blue).
Var pic As New Picture(300, 110)
Var g As Graphics = pic.Graphics
g.DrawingColor = &cFFFFFF
g.FillRectangle(0, 0, 300, 110)

For panel As Integer = 0 To 2
  Var tri As New PolygonF
  tri.Add 30, 25
  tri.Add 80, 35
  tri.Add 40, 80
  tri.Offset(panel * 100, 0)
  g.DrawingColor = &cC8C8C8
  tri.Fill(g)
  Var turned As PolygonF = tri.Clone
  g.DrawingColor = &cE03020
  Select Case panel
  Case 0
    turned.Rotate(30)
    Var b As RectF = tri.Bounds
    Cross(g, b.Left + b.Width / 2, b.Top + b.Height / 2)
  Case 1
    turned.Rotate(30, 1)
    g.FillOval(tri.PointX(1) - 3, tri.PointY(1) - 3, 6, 6)
  Case 2
    Var pivot As New PointF(panel * 100 + 20, 90)
    turned.Rotate(30, pivot)
    Cross(g, pivot.x, pivot.y)
  End Select
  g.DrawingColor = &c2050C0
  g.PenSize = 2
  turned.Draw(g)
  g.PenSize = 1
Next
pic.Save("polygon_rotate.png")

Sub Cross(g As Graphics, x As Double, y As Double)
  g.DrawLine(x - 4, y - 4, x + 4, y + 4)
  g.DrawLine(x - 4, y + 4, x + 4, y - 4)
End Sub
