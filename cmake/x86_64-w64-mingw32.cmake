# Windows x64 (LLP64: `long` is 32-bit, pointers and the host Integer 64-bit), with Debian's
# mingw-w64 compilers of the POSIX thread model (std::thread and std::mutex for the stand-in
# host). Builds the deliverables of the windows profile as DLLs; programs and DLLs link the
# compiler's run-time libraries statically, so that they need no DLL beside them but the
# system's. Programs run under wine64 (Debian's launcher is not on the PATH): tests run in a wine
# prefix inside the build directory, never in the user's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TESSALINE_PLATFORM windows-x64)
set(TESSALINE_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TESSALINE_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESSALINE_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TESSALINE_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TESSALINE_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT -static)
endforeach()

find_program(TESSALINE_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CACHE)
if(TESSALINE_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all ${TESSALINE_WINE64})
endif()
