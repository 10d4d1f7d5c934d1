' No Goto.
Goto done
