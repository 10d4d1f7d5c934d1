' Object: the type every object converts to, a plug-in's, the host's or the script's own.
Class Tag
  Var label As String = "tag"
End Class

Var o As Object = New PointF(1, 2)
Print o, o IsA PointF, o IsA Object, o IsA Tag
Var p As PointF = CType(o, PointF)
Print p.X, p.Y

o = New Tag
Print o IsA Tag, o IsA PointF
Print CType(o, Tag).label

' An Object is Nil, or it is some object.
o = Nil
Print o Is Nil, o IsA Object

' CType to a class the object is not raises IllegalCastException.
o = New Tag
Try
  p = CType(o, PointF)
Catch e As IllegalCastException
  Print "caught:", e.Message
End Try

' An array of Object holds objects of the plug-ins, of the host and of the script.
Var shapes() As Object
shapes.Add New PointF(3, 4)
shapes.Add New RectF(0, 0, 2, 2)
shapes.Add New Tag
For Each s As Object In shapes
  If s IsA RectF Then Print "a rectangle of area", CType(s, RectF).Width * CType(s, RectF).Height
  If s IsA PointF Then Print "a point at", CType(s, PointF).X
  If s IsA Tag Then Print "a tag:", CType(s, Tag).label
Next

' A class's name called with one value casts it, as CType does.
Var first As Object = shapes(0)
Print "cast:", PointF(first).Y, Tag(shapes(2)).label
Try
  Print Tag(first).label
Catch e As IllegalCastException
  Print "caught:", e.Message
End Try
