Print 2 + 3 * 4 ^ 2, -2 ^ 2, 2 ^ -1, (2 + 3) * 4, 2 ^ 3 ^ 2
Print 7 / 2, 7 \ 2, -7 \ 2, 7.9 \ 2, 7 Mod 3, -7 Mod 3, 5.5 Mod 2
Print 1 < 2 And 2 < 3, 1 > 2 Or 3 > 2, True Xor True, Not 1 = 2, Not True = False
Print 12 And 10, 12 Or 10, 12 Xor 10, Not 0
Print "abc" < "ABD", "b" > "A", "Xojo" = "xojo", "a" + "b" + "c"
Print Loud(False) And Loud(True), Loud(True) Or Loud(False)
Print 1 + 2 - 3 + 4 - 5 * 2 / 4
Function Loud(b As Boolean) As Boolean
  Print "evaluated", b
  Return b
End Function
