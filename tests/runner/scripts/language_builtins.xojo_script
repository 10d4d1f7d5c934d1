Print Str(1 / 3), Str(2.5), Str(100), Str(123456789.0), Str(1e-5), Str(-0.5)
Print 1 / 3, Str(True), Str(&cFF0000)
Print Val("12.5abc"), Val("  -3"), Val("abc"), Val("&hFF"), Val("1e3"), Val(".5")
Print Len("héllo"), Left("héllo", 2), Right("héllo", 3), Mid("héllo", 2, 3), Mid("abc", 2)
Print Uppercase("Mixed 1"), Lowercase("Mixed 1"), "abc".Length, "abcdef".Left(2), "abcdef".Middle(1, 2), "abc".Uppercase
Print Abs(-3), Sqrt(16), Floor(-1.5), Ceiling(1.2), Round(2.5), Round(-2.5), Round(2.4)
Print Sin(0), Cos(0), Tan(0), ATan(1) * 4, ATan2(1, 1) * 4, Pow(2, 10), Exp(0), Log(Exp(2))
Print Min(3, 1, 2), Max(3, 1.5), Sqrt(-1)
