Function Element(i As Integer) As Integer
  Var a() As Integer = Array(10, 20)
  Return a(i)
Exception err As OutOfBoundsException
  Return -1
End Function
Sub Check(n As Integer)
  If n < 0 Then Raise New InvalidArgumentException("negative", 2)
Exception e As NilObjectException
  Print "never"
Exception e
  Print "Check:", e.Message, e.ErrorNumber
End Sub
Var v As VectorF_3D
Var zero As Integer
For i As Integer = 0 To 4
  Try
    Select Case i
    Case 0
      Print v.Length
    Case 1
      Print 1 \ zero
    Case 2
      Raise New KeyNotFoundException("key")
    Case 3
      Var e As New UnsupportedOperationException
      e.Message = "set"
      Raise e
    End Select
  Catch e As NilObjectException
    Print "Nil", e.Message
  Catch e As RuntimeException
    Print e IsA DivisionByZeroException, e.Message
  Finally
    Print "round", i
  End Try
Next
Print Element(1), Element(5)
Check(-1)
Try
  Try
    Raise New IOException("inner")
  Finally
    Print "inner Finally"
  End Try
Catch
  Print "outer"
End Try
Raise New StackOverflowException
