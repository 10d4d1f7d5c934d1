// A loop that never ends: run with --time-limit, which stops it at the line it is on.
Var rounds As Integer
While True
  rounds += 1
Wend
