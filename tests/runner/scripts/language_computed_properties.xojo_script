' A computed property: Get gives its value, Set takes one (as `value`, or as the parameter it
' names); without a Set it is read-only. A class's own methods use it by its name.
Class Circle
  Var radius As Double

  Property Diameter As Double
    Get
      Return radius * 2
    End Get
    Set
      radius = value / 2
    End Set
  End Property

  Property Area As Double
    Get
      Return 3.14159 * radius * radius
    End Get
  End Property

  Sub Grow(by As Double)
    Diameter = Diameter + by
  End Sub
End Class

Var c As New Circle
c.Diameter = 10
Print c.radius, c.Diameter, c.Area
c.Diameter += 2
c.Grow(4)
Print c.radius, c.Diameter
