' Memory: objects of a script class made and dropped one after another; bench/runner_table.sh sets Count
' to 1 000 and to 1 000 000 and compares the peak resident sizes.
Const Count = 1000000

Class Node
  Var value As Integer
  Var name As String
End Class

Var sum As Integer
For i As Integer = 1 To Count
  Var n As New Node
  n.value = i
  n.name = "node"
  sum = sum + n.value
Next
Print sum
