' Enum: named Integer constants at the top level of the script, and a type for them.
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
