' The runner has no DateTime, Date or Timer: Ticks and Microseconds measure time.
Print Ticks >= 0
Var now As DateTime = DateTime.Now
