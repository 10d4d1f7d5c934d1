# iOS devices (arm64): Tessaline1, Tessaline2 and Tessaline3 as dynamic libraries.
set(TESSALINE_PLATFORM ios-arm64)
set(TESSALINE_APPLE_OS ios)
set(TESSALINE_APPLE_ENVIRONMENT "")
include(${CMAKE_CURRENT_LIST_DIR}/apple.cmake)
