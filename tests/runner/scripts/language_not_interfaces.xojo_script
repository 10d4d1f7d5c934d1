' A script's own Classes and Modules are taken; Interfaces and Structures are not.
Interface Shape
  Function Area() As Double
End Interface
