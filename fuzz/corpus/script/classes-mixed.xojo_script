Interface I
  Sub M(x As Integer)
End Interface
Class A
  Var p As Integer
  Var list() As Integer
  Var other As A
  Shared Var count As Integer
  Event E(x As Integer)
  Sub Constructor()
    count = count + 1
  End Sub
  Sub M(x As Integer)
    p = p + x
    RaiseEvent E(x)
  End Sub
  Property C As Integer
    Get
      Return p * 2
    End Get
    Set
      p = value
    End Set
  End Property
  Sub Destructor()
    count = count - 1
    If other <> Nil Then other.p = other.p + 1
  End Sub
  Function Operator_Add(o As A) As A
    Var r As New A
    r.p = p + o.p
    Return r
  End Function
End Class
Class B
  Inherits A
  Implements I
  Sub M(x As Integer)
    Super.M(x * 2)
    list.Add x
  End Sub
  Event Sub E(x As Integer)
    If x > 100 Then Raise New RuntimeException("big")
  End Sub
End Class
Structure S
  a As Integer
  b As Double
End Structure
Delegate Sub D(x As Integer)
Sub H(sender As A, x As Integer)
  sender.p = sender.p - 1
End Sub
Var v0 As A = New A
Var v1 As A = New B
Var v2 As A
Var arr() As A
Var s As S
Var t As S
Var d As D
Var o As Object
Var vv As Variant
v0.M(3)
v1.M(4)
v0.other = v1
v1.other = v0
arr.Add v0
arr.Add v1
arr.Add New B
For Each x As A In arr
  If x <> Nil Then x.M(1)
Next
v2 = v0 + v1
Print v2.p, v2.C, A.count
v1.C += 2
d = AddressOf v1.M
d.Invoke(5)
AddHandler v0.E, AddressOf H
v0.M(2)
RemoveHandler v0.E, AddressOf H
s.a = 4
t = s
t.b = 2.5
Print s.a, t.a, t.b, s.b
o = v1
If o IsA B Then CType(o, B).M(1)
Print CType(v1, I) IsA B, v1.list.Count
Try
  v1.M(150)
Catch e As RuntimeException
  Print "caught", e.Message
End Try
arr.RemoveAt(0)
v2 = Nil
Print A.count
