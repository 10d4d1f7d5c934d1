' The runner has no Date (DateTime takes its place) and no Timer: Ticks and Microseconds measure
' time.
Print Ticks >= 0
Var today As New Date
Var every As New Timer
