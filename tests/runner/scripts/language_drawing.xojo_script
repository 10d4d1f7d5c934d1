// The colours of the language and the drawing members of a Picture's Graphics, read back
// through the picture's RGBSurface.
Print Color.HSV(0, 1, 1), Color.HSV(1 / 3, 1, 1, 128), Color.Black, Color.Gray, Color.Clear
Var pic As New Picture(60, 30)
Var g As Graphics = pic.Graphics
Var surface As RGBSurface = pic.RGBSurface
g.ForeColor = Color.Blue
g.Transparency = 50
g.FillRoundRectangle(0, 0, 20, 10, 8, 8)
g.Transparency = 0
Print g.DrawingColor, surface.Pixel(10, 5), surface.Pixel(0, 0)
Var triangle() As Double = Array(0.0, 30, 0, 40, 0, 30, 10)
g.DrawingColor = Color.Red
g.FillPolygon(triangle)
Print surface.Pixel(32, 2), surface.Pixel(38, 8), triangle.Count
Var stamp As New Picture(2, 2)
stamp.Graphics.DrawingColor = Color.Green
stamp.Graphics.FillRectangle(0, 0, 2, 2)
g.DrawPicture(stamp, 50, 0, 10, 10)
Print surface.Pixel(55, 5), surface.Pixel(49, 5)
g.FontName = "System"
g.FontSize = 12
Var plain As Double = g.TextWidth("Tessaline")
g.Bold = True
Print plain > 0, g.TextWidth("Tessaline") > plain, g.TextHeight > g.TextAscent, g.FontSize
g.DrawingColor = Color.Black
g.DrawText("T", 2, 25)
Print surface.Pixel(5, 20)
