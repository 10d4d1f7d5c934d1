Class Button
  Enum Look
    Flat
    Raised = 3
  End Enum
  Var style As Look = Look.Raised
  Event Pressed(times As Integer)
  Event Allow() As Boolean
  Sub Click(times As Integer)
    If Allow Then Pressed(times)
  End Sub
End Class
Class Loud
  Inherits Button
  Function Permit() As Boolean Handles Allow
    Return style = Look.Raised
  End Function
  Sub Shout(times As Integer) Handles Pressed
    Print "pressed", times
  End Sub
End Class
Var items() As Object
items.Add(New Loud)
Loud(items(0)).Click(2)
Print Button.Look.Flat, Button(items(0)).style
