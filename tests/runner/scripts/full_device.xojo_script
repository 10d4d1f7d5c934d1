// A picture that cannot be written in full is an error, not a success.
Print "before"
Render "/dev/full", 40, 30
Print "not reached"
