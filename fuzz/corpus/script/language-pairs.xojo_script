' The Pair operator makes a Pair of any two values, read with Left and Right; it binds loosest
' and from the right, so that 1 : 2 : 3 is 1 : (2 : 3). New Dictionary takes Pairs as entries.
Var p As Pair = "one" : 1
Print p.Left, p.Right, p, p IsA Pair
Var list As Pair = 1 : 2 : 3
Print list.Left, list.Right.Left, list.Right.Right
Var sum As Pair = "sum" : 1 + 2
Print sum.Right
Var d As New Dictionary("a" : 1, "b" : 2.5, 3 : "three")
Print d.Count, d.Value("A"), d.Value("b"), d.Value(3)
For Each entry As DictionaryEntry In d
  Print entry.Key, entry.Value
Next
Var empty As New Dictionary
Print empty.Count
