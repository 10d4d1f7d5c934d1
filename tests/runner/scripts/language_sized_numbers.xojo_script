' Integers of every size wrap to their bits when a value is stored; a Single keeps single precision.
Var a As Int8 = 127
a = a + 1
Var b As UInt8 = 250
b += 10
Var c As Byte = -1
Var h As Int16 = 40000
Var w As Int32 = 3000000000.0
Var u As UInt32 = -1
Var i64 As Int64 = 5
Var big As UInt64 = &hFFFFFFFFFFFFFFFF
Print a, b, c, h, w, u, i64, big
' Of two integers the wider type wins, of two as wide the unsigned one; a literal is an Integer.
Var i8 As Int8 = 100
Print i8 + i8, i8 + 100, -i8, Not c, i8 \ 3, i8 / 8
Print big > 1, big > -1, big + 1, big \ 2, big = CType(-1, UInt64)
Var s As Single = 0.1
Var d As Double = s
Print s, s * 3, Str(s), d, s + 0.1
Print CType(-1, UInt16), CType(2.9, Int8), CType(300, UInt8)
For k As UInt8 = 250 To 252
  Print k
Next
Var small() As Int16 = Array(3, -1, 2)
small.Sort
Print small(0), small(2)
