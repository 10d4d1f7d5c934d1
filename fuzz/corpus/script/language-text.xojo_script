Var s As String = "  Grüße, World  "
Print InStr(s, "WORLD"), InStr(11, s, "o"), s.IndexOf("world"), s.IndexOf(10, "O")
Print Trim(s) + LTrim(s) + RTrim(s) + s.Trim + s.TrimLeft + s.TrimRight + "xyaxy".Trim("x", "y")
Print Replace("a-b-c", "-", "+"), ReplaceAll("a-b-c", "-", "+"), "AbcABC".ReplaceAll("B", "_")
Print Chr(65) + Chr(252) + String.Chr(8364) + Chr(-1), Asc("ü"), "€".Asc, Asc("")
Var parts() As String = Split("a,b,,c", ",")
Print Join(parts, "|"), String.FromArray(parts), "süß".Split("").Count, Split("").Count
Print NthField("a;b;c", ";", 2), CountFields("a;b;c", ";"), "a;b".NthField(";", 9)
Print Hex(-1), Sign(-2.5), Rnd < 1, Ticks >= 0, Microseconds > 0, Len(EndOfLine), System.Ticks >= 0, System.Microseconds > 0
Var d() As Double = Array(2.5, 0 / 0, -1.0, 1 / 0)
d.Sort
parts.Sort
Print d.Count, Join(parts, ",")
