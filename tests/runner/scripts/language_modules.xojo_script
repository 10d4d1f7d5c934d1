' A module: methods, properties and constants reached through its name; inside it, by their own
' names, its Private ones too; its Global ones by their own names anywhere.
Module Temperature
  Const FreezingF = 32.0
  Var conversions As Integer
  Private Var lastInput As Double

  Function ToCelsius(fahrenheit As Double) As Double
    Remember(fahrenheit)
    Return (fahrenheit - FreezingF) * 5 / 9
  End Function

  Function ToFahrenheit(celsius As Double) As Double
    Remember(celsius)
    Return celsius * 9 / 5 + FreezingF
  End Function

  Function Last() As Double
    Return lastInput
  End Function

  Global Function Boiling() As Double
    Return ToFahrenheit(100)
  End Function

  Private Sub Remember(value As Double)
    conversions = conversions + 1
    lastInput = value
  End Sub
End Module

Print Temperature.ToCelsius(212), Temperature.ToFahrenheit(-40)
Print Temperature.conversions, Temperature.Last, Temperature.FreezingF
Temperature.conversions = 0
Print Temperature.conversions, Boiling, Temperature.conversions
