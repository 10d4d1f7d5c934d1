' AddHandler gives an object's event a method that handles it: it takes the object that raises
' the event, then the event's parameters. RemoveHandler takes it away again.
Class Ticker
  Var name As String
  Event Tick(count As Integer)
  Sub Run(times As Integer)
    For i As Integer = 1 To times
      RaiseEvent Tick(i)
    Next
  End Sub
End Class

Class Listener
  Var total As Integer
  Sub OnTick(sender As Ticker, count As Integer)
    total = total + count
    Print sender.name, "ticked", count
  End Sub
End Class

Sub Announce(sender As Object, count As Integer)
  Print "announced", count
End Sub

Var clock As New Ticker
clock.name = "clock"
Var listener As New Listener
AddHandler clock.Tick, AddressOf listener.OnTick
clock.Run(2)
AddHandler clock.Tick, AddressOf Announce ' takes the place of the one before
clock.Run(1)
RemoveHandler clock.Tick, AddressOf Announce
clock.Run(1) ' no handler: nothing happens
Print listener.total
