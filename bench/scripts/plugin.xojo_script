' A loop over plug-in objects: a 10-corner star's Contains asked of 100 000 PointF, made
' beforehand by a linear congruential sequence (not timed).
Var star As New PolygonF
For k As Integer = 0 To 9
  Var r As Double = If(k Mod 2 = 0, 100.0, 40.0)
  star.Add(r * Cos(k * 0.6283185307179586), r * Sin(k * 0.6283185307179586))
Next
Var points() As PointF
Var x As Integer = 12345
For i As Integer = 1 To 100000
  x = (x * 1103515245 + 12345) Mod 2147483648
  Var px As Double = (x Mod 24000) / 100 - 120
  x = (x * 1103515245 + 12345) Mod 2147483648
  points.Add(New PointF(px, (x Mod 24000) / 100 - 120))
Next
Var started As Double = Microseconds
Var inside As Integer
For Each p As PointF In points
  If star.Contains(p) Then inside = inside + 1
Next
Var elapsed As Double = Microseconds - started
Print inside
Print "microseconds", Round(elapsed)
