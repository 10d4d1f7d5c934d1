# Linux x86 32-bit (i686), with every double operation in SSE2: the x87 unit's 80-bit registers
# would round intermediate results otherwise than every other platform does (the calling
# convention still returns a double in the x87 stack's top register, a load and a store that
# change no bits). Debian's cross compiler; the target's run-time libraries (C library,
# libstdc++, libffi) come from the i386 multiarch packages, and this machine runs the programs
# natively.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
