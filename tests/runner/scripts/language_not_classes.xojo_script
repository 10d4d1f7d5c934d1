' User-defined classes (and modules, interfaces, structures) are not taken.
Class Animal
  Var name As String
End Class
