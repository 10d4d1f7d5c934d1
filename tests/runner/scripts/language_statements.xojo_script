#Pragma BreakOnExceptions False
Const Scale As Double = 2.5
Function Total(first As Double, Optional second As Integer, third As Double = 1, ParamArray rest As Integer) As Double
  Static calls As Integer
  calls += 1
  For Each r As Integer In rest
    first += r
  Next
  Return (first + second + third) * Scale + calls
End Function
Print Total(1), Total(1, 2), Total(1, 2, 3), Total(1, 2, 3, 4, 5)
Var n As Integer = 7
n -= 2
n *= 3
n /= 2
Var s As String = "a"
s += "b"
Print n, s
#If TargetLinux Or TargetWindows Or TargetMacOS Then
Print "desktop system"
#ElseIf TargetiOS
Print "iOS"
#Else
Print "other"
#EndIf
#If DebugBuild And Not (Target64Bit Xor Target32Bit) Then
this is never read
#EndIf
