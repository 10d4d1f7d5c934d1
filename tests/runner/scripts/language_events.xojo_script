' A class declares the events it raises; a subclass handles them (Event Sub or Event Function,
' with the event's parameters, or a method that Handles the event). RaiseEvent, or the event's
' name called in a method of the class, runs the handler the object's class has, or gives the
' value its type starts with when none does.
Class Button
  Var caption As String

  Event Pressed(times As Integer)
  Event AllowPress() As Boolean

  Sub Constructor(caption As String)
    Self.caption = caption
  End Sub

  Sub Click(times As Integer)
    If Not RaiseEvent AllowPress Then
      Print caption, "is not pressed"
      Return
    End If
    RaiseEvent Pressed(times)
  End Sub
End Class

Class CountingButton
  Inherits Button
  Var total As Integer

  Event Function AllowPress() As Boolean
    Return True
  End Function

  Event Sub Pressed(times As Integer)
    total = total + times
    Print caption, "pressed", total, "times in all"
  End Sub
End Class

' A handler by a name of its own, and the event raised by calling its name.
Class LoudButton
  Inherits Button

  Function Allow() As Boolean Handles AllowPress
    Return True
  End Function

  Sub Announce(times As Integer) Handles Pressed
    Print caption, "pressed loudly", times, "times"
  End Sub

  Sub Twice()
    If AllowPress Then Pressed(2)
  End Sub
End Class

Var plain As New Button("plain")
plain.Click(1)
Var counting As Button = New CountingButton("counting")
counting.Click(2)
counting.Click(3)
Var loud As New LoudButton("loud")
loud.Click(1)
loud.Twice
