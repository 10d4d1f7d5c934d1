// Run with little memory (ulimit -v): an array larger than what is left raises
// OutOfMemoryException at its line, which a Catch takes; the second one ends the script.
Try
  Var a(16000000) As Integer
Catch e As OutOfMemoryException
  Print "caught:", e.Message
End Try
Var b(16000000) As Integer
Print "not reached"
