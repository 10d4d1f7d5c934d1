Class ParseError
  Inherits RuntimeException
  Var where As Integer
  Sub Constructor(text As String, at As Integer)
    Super.Constructor("bad token " + text, at)
    where = at
  End Sub
End Class
Class LexError
  Inherits ParseError
End Class
Try
  Raise New LexError("x", 3)
Catch err As RuntimeException
  Print err.Message, err IsA LexError, CType(err, ParseError).where
End Try
Raise New ParseError("end", 9)
