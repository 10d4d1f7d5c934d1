' A class of the script: properties with defaults, methods, Constructor overloads, Me and Self,
' Shared members, Private ones, and a Destructor when the last reference goes (at the latest when
' the script ends).
Class Counter
  Var name As String = "counter"
  Var count As Integer
  Private Var stepSize As Integer = 1
  Shared Var made As Integer
  Const Limit = 100

  Sub Constructor()
    made = made + 1
  End Sub

  Sub Constructor(name As String, stepSize As Integer)
    Constructor()
    Self.name = name
    Me.stepSize = stepSize
  End Sub

  Sub Bump()
    count = Min(count + stepSize, Limit)
  End Sub

  Function Bumped(times As Integer) As Counter
    For i As Integer = 1 To times
      Bump
    Next
    Return Me
  End Function

  Shared Function Total() As Integer
    Return made
  End Function

  Sub Destructor()
    Print "the last reference to", name, "went at", count
  End Sub
End Class

Var plain As New Counter
plain.Bump
Print plain.name, plain.count

Var fives As Counter = New Counter("fives", 5)
Print fives.Bumped(3).count, fives.Bumped(100).count, Counter.Limit
Print Counter.made, Counter.Total

' Two references to one object: it lives until both are gone.
Var same As Counter = fives
fives = Nil
Print "still here:", same.name
same = Nil
Print "after the last reference"

' An object no variable keeps goes at the end of its statement.
Print New Counter("passing", 2).Bumped(1).count
Print "made", Counter.made
Print plain
