// The raster fill, through Render: a self-crossing star (even-odd: its middle stays empty), the
// rectangle (10, 10)-(50, 50), which paints 39 x 40 pixels, a 1 x 1 square at (60, 10), which
// paints nothing, and a rectangle past the right side of the picture, whose last column stays
// white.
Var star As New PolygonF
For i As Integer = 0 To 4
  Var tip As New PointF(0, -28)
  tip.Rotate(144 * i, New PointF(0, 0))
  star.Add(tip)
Next
star.Offset(100, 32)
Var square As New PolygonF(New RectF(10, 10, 50, 50))
Var dot As New PolygonF(New RectF(60, 10, 61, 11))
Var past As New PolygonF(New RectF(135, 10, 200, 50))
Render "raster_fill.png", 140, 62, star, square, dot, past
