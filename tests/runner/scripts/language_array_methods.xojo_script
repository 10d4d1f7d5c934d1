' The array methods: Add, AddAt/Insert, IndexOf, Pop, RemoveAt, RemoveAll, Sort, SortWith and
' Shuffle.
Var names() As String = Array("pear", "Apple", "fig", "banana")
Var prices() As Double = Array(2.5, 1.25, 4.0, 0.5)
Var codes() As Integer = Array(1, 2, 3, 4)
names.SortWith(prices, codes)
For i As Integer = 0 To names.LastIndex
  Print names(i), prices(i), codes(i)
Next
prices.SortWith(names)
Print String.FromArray(names, ", ")
names.Add("cherry")
names.AddAt(0, "date")
names.Insert(1, "elder")
Print names.IndexOf("FIG"), names.IndexOf("kiwi"), names.Pop, names.Count
names.RemoveAt(0)
names.Sort
Print String.FromArray(names, ", ")
Var deck() As Integer
For i As Integer = 1 To 52
  deck.Add(i)
Next
deck.Shuffle
Var sum As Integer
For Each card As Integer In deck
  sum = sum + card
Next
deck.Sort
Print deck.Count, sum, deck(0), deck(51)
deck.RemoveAll
Print deck.Count
Try
  codes.SortWith(prices, deck)
Catch e As OutOfBoundsException
  Print "OutOfBoundsException:", e.Message
End Try
