' Numbers as text: Format and Str(x, format) by Xojo's format specifiers, ToString, and text
' read back as numbers: Val, CDbl, ToDouble, ToInteger, Integer.FromString, Double.FromString.
Print Format(1234.5678, "#,##0.00"), Format(0.5, "#.##"), Format(0.5, "0.00"), Format(7, "000")
Print Format(0.256, "0.0%"), Format(-3.5, "0.0"), Format(3.5, "+0.0"), Format(-3.5, "+0.0")
Print Format(-42, "#;(#)"), Format(42, "#;(#)"), Format(0, "#;(#);zero"), Format(-0.001, "0.00")
Print Format(1234.5, "0.00e+00"), Format(0.000123, "#.##E0"), Format(9.996, "0.00e+0")
Print Format(19.99, "\$#,##0.00"), Format(5, "#.##"), Format(1234567, "#,###"), Format(12, "-#")
Print Str(3.14159, "0.000"), Str(2), Str(1 / 3), (1234.5).ToString("#,##0.0"), (42).ToString
Print (2.5).ToString, (42).ToString("00000")
Print Val("3.5 apples"), CDbl("2.25"), "12.75".ToDouble, "12.75".ToInteger, "7 days".Val
Print Integer.FromString("  42 "), Double.FromString("-1.5e2"), CStr(12) + CStr(True)
Print "Hello World".Contains("WORLD"), "Hello".BeginsWith("he"), "Hello".EndsWith("LLO"), "Hi".EndsWith("")
Try
  Print Integer.FromString("forty-two")
Catch e As InvalidArgumentException
  Print "InvalidArgumentException:", e.Message
End Try
' CDbl reads thousands separators; Val stops at them.
Print CDbl("1,234.5"), CDbl("-12,345,678"), Val("1,234.5")
