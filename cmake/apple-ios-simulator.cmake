# The iOS simulator, one slice per instruction set of the Macs it runs on (TESSALINE_ARCH arm64
# or x86_64): Tessaline1, Tessaline2 and Tessaline3 as dynamic libraries.
set(TESSALINE_PLATFORM ios-simulator)
set(TESSALINE_APPLE_OS ios)
set(TESSALINE_APPLE_ENVIRONMENT simulator)
include(${CMAKE_CURRENT_LIST_DIR}/apple.cmake)
