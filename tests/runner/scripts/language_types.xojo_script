Dim i As Integer = 7.9
Var j As Integer = -7.9
Var d As Double = i
Var flag As Boolean
Var s As String
Var c As Color
Print i, j, d / 2, flag, "[" + s + "]", c
Const kLimit = 10
Const kName As String = "limit"
Print kName, kLimit * 2
Print &hFF, &h7FFFFFFFFFFFFFFF, &hFFFFFFFFFFFFFFFF, &b1010, &o17
Print 2.5e3, 1.5E-3, 9223372036854775807 + 1
Var green As Color = &c00FF00
Var glass As Color = &c0000FF80
Print green, glass, glass.Blue, glass.Alpha, green.Green, green.Red
Print Color.RGB(255, 128, 0), Color.RGB(1, 2, 3, 255).Alpha, RGB(0, 0, 16)
Print green = &c00FF00, green <> glass
Print (3 > 2).ToString + "!", False.ToString
