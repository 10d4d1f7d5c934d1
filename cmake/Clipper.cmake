# Clipper 6.4.2, the polygon clipping and offsetting library the region engine is measured
# against, compiled from Debian's source package (libpolyclipping) with this build's compiler and
# flags (-ffp-contract=off), for the benchmarks.
# Defines tessaline_clipper, a static library.
include(${CMAKE_CURRENT_LIST_DIR}/DebianSource.cmake)
tessaline_debian_source(libpolyclipping cpp/clipper.cpp clipper_package)
set(clipper_dir ${clipper_package}/cpp)

add_library(tessaline_clipper STATIC ${clipper_dir}/clipper.cpp)
target_include_directories(tessaline_clipper SYSTEM PUBLIC ${clipper_dir})
# Clipper's own warnings are Clipper's.
target_compile_options(tessaline_clipper PRIVATE -w)
set_target_properties(tessaline_clipper PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
