Var corners() As PointF
For i As Integer = 0 To 3
  corners.Add New PointF(i, i * i)
Next
Var sum As New PointF(0, 0)
For Each p As PointF In corners
  sum = sum + p
Next
Print sum, corners(2), corners.Count
Var poly As PolygonF = Square(2)
Print poly.CornerCount, poly.Area
Var list() As PointF = Array(New PointF(1, 1), Nil)
Print list(1) Is Nil
Function Square(side As Double) As PolygonF
  Return New PolygonF(New RectF(0, 0, side, side))
End Function
