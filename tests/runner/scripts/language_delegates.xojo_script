' A Delegate is a type of methods that take the same parameters and give the same result;
' AddressOf gives one: a method of the script, an object's (with the object) or a class's shared
' one. Invoke calls it.
Delegate Function Combine(a As Double, b As Double) As Double

Function Sum(a As Double, b As Double) As Double
  Return a + b
End Function

Class Scaler
  Var factor As Double = 10
  Function Scaled(a As Double, b As Double) As Double
    Return (a + b) * factor
  End Function
  Shared Function Larger(a As Double, b As Double) As Double
    Return Max(a, b)
  End Function
End Class

Function Fold(values() As Double, with As Combine) As Double
  Var result As Double = values(0)
  For i As Integer = 1 To values.LastIndex
    result = with.Invoke(result, values(i))
  Next
  Return result
End Function

Var numbers() As Double = Array(3.0, 1.0, 4.0)
Var s As New Scaler
s.factor = 2
Print Fold(numbers, AddressOf Sum), Fold(numbers, AddressOf Scaler.Larger)
Var how As Combine = AddressOf s.Scaled
Print how.Invoke(1, 2), how Is Nil

Var nothing As Combine
Try
  Print nothing.Invoke(1, 2)
Catch e As NilObjectException
  Print "caught:", e.Message
End Try
