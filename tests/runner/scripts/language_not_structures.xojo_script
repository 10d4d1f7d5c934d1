' A script's own Classes, Modules and Interfaces are taken; Structures are not.
Structure Pixel
  x As Integer
  y As Integer
End Structure
