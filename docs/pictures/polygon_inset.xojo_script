// PolygonF.Inset: a square with its corners clockwise on the screen inset by 8 (shrinks), the
// same square anticlockwise inset by 8 (grows), and a bow-tie inset by 4. Grey before, blue
// after.
Var pic As New Picture(300, 100)
Var g As Graphics = pic.Graphics
g.DrawingColor = &cFFFFFF
g.FillRectangle(0, 0, 300, 100)

Var clockwise As New PolygonF(New RectF(25, 25, 75, 75))
Var anticlockwise As New PolygonF
anticlockwise.Add 125, 75
anticlockwise.Add 175, 75
anticlockwise.Add 175, 25
anticlockwise.Add 125, 25
Var bow As New PolygonF
bow.Add 225, 25
bow.Add 275, 75
bow.Add 275, 25
bow.Add 225, 75

Show(g, clockwise, 8)
Show(g, anticlockwise, 8)
Show(g, bow, 4)
pic.Save("polygon_inset.png")

Sub Show(g As Graphics, p As PolygonF, distance As Double)
  g.DrawingColor = &cA0A0A0
  p.Draw(g)
  Var inset As PolygonF = p.Clone
  inset.Inset(distance)
  g.DrawingColor = &c2050C0
  g.PenSize = 2
  inset.Draw(g)
  g.PenSize = 1
End Sub
