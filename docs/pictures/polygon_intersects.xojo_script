// PolygonF.Intersects: a square (grey) against a crossing square, a square inside, a square
// apart, a neighbour sharing an edge, the diagonal drawn from top-left and from bottom-right,
// and a segment inside; green where square.Intersects(shape) is True, red where it is False.
// A dot marks where a segment starts.
Var pic As New Picture(420, 60)
Var g As Graphics = pic.Graphics
g.DrawingColor = &cFFFFFF
g.FillRectangle(0, 0, 420, 60)

Var shapes() As PolygonF
shapes.Add(New PolygonF(New RectF(30, 30, 55, 55)))
shapes.Add(New PolygonF(New RectF(22, 22, 38, 38)))
shapes.Add(New PolygonF(New RectF(48, 48, 58, 58)))
shapes.Add(New PolygonF(New RectF(45, 15, 59, 45)))
For panel As Integer = 0 To 6
  Var square As New PolygonF(New RectF(15, 15, 45, 45))
  square.Offset(panel * 60, 0)
  g.DrawingColor = &cC8C8C8
  square.Fill(g)
  g.PenSize = 2
  If panel < 4 Then
    Var shape As PolygonF = shapes(panel)
    shape.Offset(panel * 60, 0)
    ChooseColour(g, square.Intersects(shape))
    shape.Draw(g)
  Else
    Var x As Integer = panel * 60
    Var segment As LineF
    Select Case panel
    Case 4
      segment = New LineF(x + 15, 15, x + 45, 45)
    Case 5
      segment = New LineF(x + 45, 45, x + 15, 15)
    Case 6
      segment = New LineF(x + 22, 25, x + 36, 39)
    End Select
    ChooseColour(g, square.Intersects(segment))
    segment.Draw(g)
    g.FillOval(segment.x1 - 4, segment.y1 - 4, 8, 8)
  End If
  g.PenSize = 1
Next
pic.Save("polygon_intersects.png")

Sub ChooseColour(g As Graphics, meets As Boolean)
  If meets Then g.DrawingColor = &c30A040 Else g.DrawingColor = &cE03020
End Sub
