# Windows with Debian's mingw-w64 compilers of the POSIX thread model (std::thread and std::mutex
# for the stand-in host), for the toolchain files that set TESSALINE_MINGW (the compilers'
# triple), CMAKE_SYSTEM_PROCESSOR, TESSALINE_PLATFORM and TESSALINE_WINE (the wine loader of
# their word size). Builds the deliverables of the windows profile as DLLs; programs and DLLs
# link the compiler's run-time libraries statically, so that they need no DLL beside them but
# the system's. Programs run under wine (Debian's launchers are not on the PATH): tests run in a
# wine prefix inside the build directory, never in the user's own.
set(CMAKE_SYSTEM_NAME Windows)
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

find_program(TESSALINE_WINE_LOADER NAMES ${TESSALINE_WINE} PATHS /usr/lib/wine NO_CACHE)
if(TESSALINE_WINE_LOADER)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all ${TESSALINE_WINE_LOADER})
endif()
