' An Interface names methods; a class that Implements it has each of them (itself or through a
' class it inherits), and a variable of the Interface holds an object of any such class.
Interface Shape
  Function Area() As Double
  Function Name() As String
End Interface

Class Rect
  Implements Shape
  Var w, h As Double
  Sub Constructor(w As Double, h As Double)
    Self.w = w
    Self.h = h
  End Sub
  Function Area() As Double
    Return w * h
  End Function
  Function Name() As String
    Return "rect"
  End Function
End Class

Class Square
  Inherits Rect
  Sub Constructor(side As Double)
    Super.Constructor(side, side)
  End Sub
  Function Name() As String
    Return "square"
  End Function
End Class

Class Disc
  Implements Shape
  Var r As Double = 1
  Function Area() As Double
    Return 3.14159 * r * r
  End Function
  Function Name() As String
    Return "disc"
  End Function
End Class

Sub Show(s As Shape)
  Print s.Name, s.Area, s IsA Rect
End Sub

Show New Rect(2, 3)
Show New Square(4)
Show New Disc
Var any As Shape = New Square(1)
Print CType(any, Rect).w
