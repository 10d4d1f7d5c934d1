' An array holds values and objects: not Dictionaries or Pairs, not arrays (also not in a Variant).
Var holder() As Variant
holder.Add(1)
Print holder.Count
holder.Add(Array(1, 2))
Var pairs() As Pair
