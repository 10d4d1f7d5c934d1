Var s As String = "one" + _
  " two" + _ ' a comment after the continuation
  " three"
Print s
Rem a whole line of remark
REM also in capitals
Print "after", _
  "Rem" // still a comment
Print 1 ' a trailing comment
