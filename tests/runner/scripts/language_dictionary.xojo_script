' Dictionary: keys and values of any type, in the order first set; String keys ignore case.
Var d As New Dictionary
d.Value("one") = 1
d.Value("Two") = "zwei"
d.Value(3) = 3.5
d.Value(True) = &cFF0000
d.Value("ONE") = 11
Print d.Count, d.KeyCount, d.HasKey("two"), d.HasKey("three"), d.HasKey(3.0)
Print d.Value("one"), d.Value("TWO"), d.Value(3), d.Value(True)
Print d.Lookup("missing", "fallback"), d.Lookup(3, 0)
For Each k As Variant In d.Keys
  Print k, d.Value(k)
Next
For i As Integer = 0 To d.KeyCount - 1
  Print i, d.Key(i)
Next
d.Remove("Two")
d.Remove(True)
Var total As Double
For Each v As Variant In d.Values
  total = total + v
Next
Print d.Count, total
Try
  Print d.Value("Two")
Catch e As KeyNotFoundException
  Print "KeyNotFoundException:", e.Message
End Try
Try
  d.Remove(42)
Catch e As KeyNotFoundException
  Print "Remove:", e.Message
End Try
Var same As Dictionary = d
same.Value("shared") = "yes"
Print d.Value("shared"), d Is same, d IsA Dictionary
d.RemoveAll
Print d.Count, same.Count
Var none As Dictionary
Print none Is Nil
Try
  Print none.Count
Catch e As NilObjectException
  Print "NilObjectException"
End Try
Var prices As New Dictionary
prices.Value("pear") = 2.5
prices.Value("fig") = 4
For Each entry As DictionaryEntry In prices
  Print entry.Key, entry.Value, entry
  prices.Value(entry.Key + "s") = entry.Value * 2
Next
Print prices.Count, prices.Value("FIGS")
