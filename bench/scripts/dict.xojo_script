' Counting words in a Dictionary: 200 000 words of 5 000 kinds, made by a linear congruential
' sequence (not timed).
Var words() As String
Var x As Integer = 12345
For i As Integer = 1 To 200000
  x = (x * 1103515245 + 12345) Mod 2147483648
  words.Add("w" + Str(x Mod 5000))
Next
Var started As Double = Microseconds
Var counts As New Dictionary
For Each w As String In words
  counts.Value(w) = counts.Lookup(w, 0) + 1
Next
Var elapsed As Double = Microseconds - started
Print counts.KeyCount, counts.Value("w42"), counts.Value(words(0))
Print "microseconds", Round(elapsed)
