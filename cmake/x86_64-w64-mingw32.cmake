# Windows x64 (LLP64: `long` is 32-bit, pointers and the host Integer 64-bit), run under wine64.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TESSALINE_PLATFORM windows-x64)
set(TESSALINE_MINGW x86_64-w64-mingw32)
set(TESSALINE_WINE wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
