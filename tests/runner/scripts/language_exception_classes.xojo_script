// A script's own exception classes: a class that inherits RuntimeException (or another of the
// language's exception classes) makes objects that are exceptions and objects of the class.
Class ParseError
  Inherits RuntimeException
  Var where As Integer
  Sub Constructor(text As String, at As Integer)
    Super.Constructor("bad token " + text, 100 + at)
    where = at
  End Sub
  Function Describe() As String
    Return "parse error at " + Str(where)
  End Function
  Sub Destructor()
    Print "freed", where
  End Sub
End Class

// A subclass keeps its base's Constructor and overrides its method.
Class LexError
  Inherits ParseError
  Function Describe() As String
    Return "lex error at " + Str(where)
  End Function
End Class

// One of a language's subclass, with RuntimeException's Constructor.
Class MissingValue
  Inherits NilObjectException
End Class

// Caught by its own class: Message, ErrorNumber and the class's own members.
Try
  Raise New ParseError("If", 1)
Catch err As ParseError
  Print err.Message, err.ErrorNumber, err.where, err.Describe
End Try

// Message and ErrorNumber are assignable; a subclass's object is caught by its base class.
Try
  Var e As New LexError("x", 2)
  e.Message = "unknown character"
  e.ErrorNumber = 7
  Raise e
Catch err As ParseError
  Print err.Message, err.ErrorNumber, err.Describe, err IsA LexError
End Try

// Caught as a RuntimeException, it is still the object: IsA, CType and changes through either.
Try
  Raise New LexError("y", 3)
Catch err As RuntimeException
  Print err.Message, err IsA ParseError, err IsA LexError, err IsA NilObjectException
  Var p As ParseError = CType(err, ParseError)
  err.Message = "changed"
  Print p.Message, p.Describe
  p.ErrorNumber = 9
  Print err.ErrorNumber
End Try

// A Catch without a type; a Catch of another class passes it on.
Try
  Try
    Raise New ParseError("z", 4)
  Catch err As OutOfBoundsException
    Print "not here"
  End Try
Catch err
  Print "untyped", err IsA ParseError
End Try

// By the language's class it inherits, and New takes RuntimeException's arguments.
Try
  Raise New MissingValue("no value", 42)
Catch err As OutOfBoundsException
  Print "not here"
Catch err As NilObjectException
  Print err.Message, err.ErrorNumber, err IsA MissingValue
End Try

// A method's Exception block and Finally, and an exception raised again from a Catch.
Function Parse(text As String) As Integer
  Try
    If text = "" Then Raise New ParseError("(empty)", 5)
    Return Len(text)
  Finally
    Print "parsed", text
  End Try
Exception err As ParseError
  Print "Exception block", err.where
  Return -1
End Function
Print Parse("abc"), Parse("")

Sub Rethrow()
  Try
    Raise New LexError("w", 6)
  Catch err As RuntimeException
    err.Message = "again"
    Raise err
  End Try
End Sub
Try
  Rethrow
Catch err As LexError
  Print err.Message, err.where
End Try

// One kept in a variable of the language's class, then raised by it.
Var kept As RuntimeException = New ParseError("kept", 8)
Print kept.Message, kept IsA ParseError
kept = Nil

// Raise of a Nil one raises NilObjectException.
Var none As ParseError
Try
  Raise none
Catch err As NilObjectException
  Print err.Message, none IsA RuntimeException
End Try

// Not caught, it ends the script with its class and its Message.
Raise New LexError("end", 9)
