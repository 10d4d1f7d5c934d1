' Recursion: Fib(25), 242 785 calls.
Function Fib(n As Integer) As Integer
  If n < 2 Then Return n
  Return Fib(n - 1) + Fib(n - 2)
End Function

Var started As Double = Microseconds
Print Fib(25)
Print "microseconds", Round(Microseconds - started)
