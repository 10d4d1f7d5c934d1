' A class declares the events it raises; a subclass handles them (Event Sub or Event Function,
' with the event's parameters). RaiseEvent runs the handler the object's class has, or gives the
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

Var plain As New Button("plain")
plain.Click(1)
Var counting As Button = New CountingButton("counting")
counting.Click(2)
counting.Click(3)
