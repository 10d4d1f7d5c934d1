' Building and splitting text: 200 000 words made, joined by blanks, split again, measured.
Var started As Double = Microseconds
Var pieces() As String
For i As Integer = 0 To 199999
  pieces.Add("w" + Str(i Mod 1000))
Next
Var text As String = String.FromArray(pieces, " ")
Var words() As String = text.Split(" ")
Var letters As Integer
For Each w As String In words
  letters = letters + w.Length
Next
Print words.Count, text.Length, letters
Print "microseconds", Round(Microseconds - started)
