' A class of the script gives the operators meaning through its Operator_ methods, as the
' plug-ins' classes do: + - * / and the others, their Right forms, Negate, Compare and Convert.
Class Money
  Var cents As Integer

  Sub Constructor(cents As Integer)
    Self.cents = cents
  End Sub

  Function Operator_Add(other As Money) As Money
    Return New Money(cents + other.cents)
  End Function

  Function Operator_Multiply(times As Integer) As Money
    Return New Money(cents * times)
  End Function

  Function Operator_MultiplyRight(times As Integer) As Money
    Return New Money(times * cents)
  End Function

  Function Operator_Negate() As Money
    Return New Money(-cents)
  End Function

  Function Operator_Compare(other As Money) As Integer
    Return Sign(cents - other.cents)
  End Function

  Function Operator_Convert() As String
    Return Format(cents / 100, "-0.00") + " EUR"
  End Function
End Class

Var price As New Money(1250)
Var total As Money = price * 3 + New Money(99)
Print total, 2 * price, -price
Print price < total, price = New Money(1250), price > total
Var shown As String = price
Print "price: " + price, shown
