' A Structure is a value: its fields (numbers, Booleans, Colors, Strings and other Structures)
' are copied when it is assigned or passed, so a change to one copy leaves the others as they were.
Structure Point2
  x As Double
  y As Double
End Structure

Structure Box
  corner As Point2
  size As Point2
  label As String
End Structure

Sub Nudge(p As Point2)
  p.x = p.x + 100 ' the parameter's own copy
End Sub

Var a As Point2
a.x = 1
a.y = 2
Var b As Point2 = a
b.x = 10
Nudge(a)
Print a.x, b.x

Var box As Box
box.corner = a
box.size.x = 3
box.size.y = 4
box.label = "first"
Var other As Box = box
other.corner.x = -1
other.label = "second"
Print box.label, box.corner.x, box.size.y, other.label, other.corner.x
Print box.corner
