Var a(2) As Integer
a(0) = 10
a(2) = a(0) + 5
Print a.LastIndex, Ubound(a), a.Count, a(0), a(1), a(2)
a.Add 7
a.AddRow(8)
a.Append 9
a.RemoveAt 1
Print a.Count, a(1), a(a.LastIndex), a.IndexOf(7), a.IndexOf(99)
a.AddAt(0, -1)
Print a(0), a.Pop, a.Count
Var b() As Integer = a
b(0) = 100
Print a(0)
Var words() As String = Array("x", "y")
Var empty() As Double
Print words(1), empty.LastIndex, empty.Count
Var mixed() As Double = Array(1, 2.5)
Print mixed(0) / 2, mixed(1)
Redim empty(3)
Print empty.LastIndex, empty(3)
empty.ResizeTo(-1)
Print empty.Count
Var none(-1) As Integer
Print none.Count
Var total As Integer
For Each v As Integer In Array(1, 2, 3, 4)
  total = total + v
Next
Print total
a.RemoveAll
Print a.Count
