' Enum: named Integer constants at the top level of the script or in a class or a module, and a
' type for them.
Enum Direction
  North
  East
  South = 10
  West
End Enum
Enum Level As UInt8
  Low = 1
  High = 5
End Enum
Function Turned(d As Direction) As Direction
  Select Case d
  Case Direction.North
    Return Direction.East
  Case Direction.East
    Return Direction.South
  Case Else
    Return Direction.North
  End Select
End Function
Var d As Direction = Direction.North
Print Direction.North, Direction.East, Direction.South, direction.WEST
For i As Integer = 1 To 3
  d = Turned(d)
  Print d, d = Direction.South
Next
Print Level.Low, Level.High, CType(Level.High, Integer) * 2

' An Enum of a class: Name in its methods (and its subclasses'), Class.Name elsewhere.
Class Light
  Enum Colour
    Red
    Amber = 5
    Green
  End Enum
  Var shown As Colour = Colour.Green

  Function Name() As String
    Select Case shown
    Case Colour.Red
      Return "red"
    Case Colour.Green
      Return "green"
    End Select
    Return "amber"
  End Function
End Class
Class BlinkingLight
  Inherits Light

  Sub Blink()
    shown = If(shown = Colour.Amber, Colour.Red, Colour.Amber)
  End Sub
End Class
Var lamp As New BlinkingLight
Print lamp.Name, Light.Colour.Amber
lamp.Blink
Print lamp.Name
lamp.shown = Light.Colour.Red
lamp.Blink
Var kept As Light.Colour = lamp.shown
Print lamp.Name, kept
