' Text is Unicode: case, comparison and positions work on characters (code points).
Print Uppercase("éàø straße"), Lowercase("ÉÀØ ΣΑΣ"), "ñandú".Uppercase, "ÑANDÚ".Lowercase
Print "é" = "É", "Ü" < "v", "ä" <> "Ä", "a" < "B", "e" + Chr(&h301) = "é"
Print Len("日本語"), Mid("日本語テキスト", 3, 2), Left("ŒUVRE", 2), Right("ŒUVRE", 2)
Print InStr("Größe GRÖSSE", "ö"), InStr("Größe", "Ö"), "Größe".IndexOf("SS"), InStr(4, "abcÄbcä", "ä")
Print Asc("€"), Chr(8364), Asc("𝄞"), Len(Chr(&h1D11E)), Chr(65) + Chr(&hE9)
Print ReplaceAll("Ærø ærø", "ÆRØ", "x"), CountFields("αΒγβδ", "β"), NthField("αΒγβδ", "β", 2)
Print Titlecase("éCOLE de paris-nord"), "the ÆON".Titlecase, StrComp("abc", "ABC", 0), StrComp("abc", "ABC", 1), StrComp("é", "f", 1)
Select Case "ÉLAN"
Case "élan"
  Print "Select Case ignores case"
End Select
