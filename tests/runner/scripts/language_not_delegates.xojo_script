' No delegates: AddressOf is not taken.
Sub Hello()
  Print "hello"
End Sub
Var d As Integer = AddressOf Hello
