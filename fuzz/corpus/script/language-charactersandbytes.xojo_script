' A String's characters one by one, its length in bytes, InStrB's byte positions (case counts),
' and String.Compare, without regard to case unless asked.
For Each c As String In "Grüß".Characters
  Print c, c.Bytes
Next
Print "Grüß".Length, "Grüß".Bytes, "Grüß".Characters.Count
Print InStrB("aXbxü!", "x"), InStrB("aXbxü!", "!"), InStrB(5, "abcabc", "b"), InStrB("abc", "B")
Print InStr("aXbxü!", "!")
Print "apple".Compare("APPLE"), "apple".Compare("APPLE", ComparisonOptions.CaseSensitive), _
  "apple".Compare("banana"), "pear".Compare("Banana", ComparisonOptions.CaseInsensitive)
