' Bitwise works on the 64 bits of UInt64s (a negative Integer as its bits); the shifts move no
' sign along, and keep to numBits bits when given.
Print Bitwise.BitAnd(12, 10), Bitwise.BitOr(12, 10), Bitwise.BitXor(12, 10)
Print Bitwise.OnesComplement(0), Bitwise.OnesComplement(&hFF)
Print Bitwise.ShiftLeft(1, 10), Bitwise.ShiftRight(1024, 3), Bitwise.ShiftLeft(1, 64)
Print Bitwise.ShiftLeft(&hFF, 4, 8), Bitwise.ShiftRight(-1, 60), Bitwise.ShiftRight(-1, 4, 16)
Var low As Integer = Bitwise.BitAnd(-1, &hFFFF)
Var b As UInt8 = Bitwise.ShiftRight(&hABCD, 8)
Print low, Hex(b)
