# macOS, one slice per instruction set (TESSALINE_ARCH arm64 or x86_64): Tessaline1Mac,
# Tessaline2Mac and Tessaline3Mac as loadable bundles.
set(TESSALINE_PLATFORM macos)
set(TESSALINE_APPLE_OS macos)
set(TESSALINE_APPLE_ENVIRONMENT "")
include(${CMAKE_CURRENT_LIST_DIR}/apple.cmake)
