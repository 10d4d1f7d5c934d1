# Clipper, the polygon clipping and offsetting library under RegionF, compiled from Debian's
# source package (libpolyclipping) with this build's compiler and flags, so that every platform
# runs the same code with the same floating-point rules (-ffp-contract=off).
# Defines tessaline_clipper, a static library of position-independent code with hidden symbols.
include(${CMAKE_CURRENT_LIST_DIR}/DebianSource.cmake)
tessaline_debian_source(libpolyclipping cpp/clipper.cpp clipper_package)
set(clipper_dir ${clipper_package}/cpp)

add_library(tessaline_clipper STATIC ${clipper_dir}/clipper.cpp)
target_include_directories(tessaline_clipper SYSTEM PUBLIC ${clipper_dir})
# Clipper's own warnings are Clipper's.
# Each function in its own section, so that the link drops what no operation calls; sine and
# cosine as calls of their own, never joined into the C library's sincos, so that the region
# engine's own trigonometry serves them (regions/engine_trigonometry.cpp).
target_compile_options(tessaline_clipper PRIVATE -w -fvisibility=hidden
                       -fvisibility-inlines-hidden -ffunction-sections -fdata-sections
                       -fno-builtin-sin -fno-builtin-cos ${TESSALINE_ENGINE_CXX_OPTIONS})
set_target_properties(tessaline_clipper PROPERTIES POSITION_INDEPENDENT_CODE ON
                                                   COMPILE_WARNING_AS_ERROR OFF)
