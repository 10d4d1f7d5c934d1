' Inherits: a subclass has its base class's properties and methods, overrides some, calls the
' base class's through Super; IsA and CType follow the line of classes.
Class Shape
  Var name As String
  Protected Var sides As Integer

  Sub Constructor(name As String, sides As Integer)
    Self.name = name
    Self.sides = sides
  End Sub

  Function Area() As Double
    Return 0
  End Function

  Function Describe() As String
    Return name + " with " + Str(sides) + " sides and an area of " + Str(Area)
  End Function
End Class

Class Rectangle
  Inherits Shape
  Var width, height As Double

  Sub Constructor(width As Double, height As Double)
    Super.Constructor("rectangle", 4)
    Self.width = width
    Self.height = height
  End Sub

  Function Area() As Double
    Return width * height
  End Function
End Class

Class Square
  Inherits Rectangle

  Sub Constructor(side As Double)
    Super.Constructor(side, side)
    name = "square"
  End Sub

  Function Describe() As String
    Return "[" + Super.Describe + "]"
  End Function
End Class

Var s As Shape = New Square(3)
Print s.Describe
Print New Rectangle(2, 5).Describe
Print s IsA Square, s IsA Rectangle, s IsA Shape, s IsA Object

' A subclass converts to its base classes; back only through CType, which checks the object.
Var r As Rectangle = CType(s, Rectangle)
Print r.width, r.Area
Var shape As Shape = New Shape("point", 0)
Try
  r = CType(shape, Rectangle)
Catch e As IllegalCastException
  Print "caught:", e.Message
End Try
