// A real literal beyond the range of a Double is an error, as an Integer one is.
Print "not reached"
Var d As Double = 1e400
