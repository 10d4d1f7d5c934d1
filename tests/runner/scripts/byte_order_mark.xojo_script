// This script starts with a UTF-8 byte-order mark, as some editors write it.
Print "read past the mark"
