// The members of Graphics a script draws with: text in three fonts with its measures, round
// rectangles, a polygon from a point array, Transparency, and a picture drawn into the picture,
// whole and scaled.
Var pic As New Picture(320, 120)
Var g As Graphics = pic.Graphics
g.DrawingColor = Color.White
g.FillRectangle(0, 0, 320, 120)

g.ForeColor = Color.Black
g.FontSize = 16
g.DrawText("System", 10, 25)
g.Bold = True
g.DrawText("Bold", 80, 25)
g.Bold = False
g.FontName = "DejaVu Serif"
g.Italic = True
g.DrawText("Serif italic", 130, 25)
g.Italic = False
g.FontName = "System"
// The box the measures give: from x, TextAscent above the baseline, TextHeight high.
g.DrawingColor = Color.RGB(200, 60, 60)
g.DrawRectangle(10, 25 - g.TextAscent, g.TextWidth("System"), g.TextHeight)

g.DrawingColor = Color.HSV(0.6, 0.5, 0.9)
g.FillRoundRectangle(10, 45, 90, 60, 24, 24)
g.DrawingColor = Color.HSV(0.6, 1, 0.5)
g.PenSize = 3
g.DrawRoundRectangle(10, 45, 90, 60, 24, 24)
g.PenSize = 1

Var triangle() As Double = Array(0.0, 120, 105, 170, 45, 220, 105)
g.DrawingColor = &c30A030
g.FillPolygon(triangle)
g.Transparency = 60
g.DrawingColor = Color.Red
g.FillOval(150, 60, 60, 50)
g.Transparency = 0

Var stamp As New Picture(20, 20)
stamp.Graphics.DrawingColor = &cE0A000
stamp.Graphics.FillOval(0, 0, 20, 20)
stamp.Graphics.DrawingColor = Color.Black
stamp.Graphics.DrawLine(0, 10, 19, 10)
g.DrawPicture(stamp, 240, 45)
g.DrawPicture(stamp, 265, 45, 40, 60)
pic.Save("graphics_members.png")
