# Clipper, the polygon clipping and offsetting library under RegionF, compiled from Debian's
# source package (libpolyclipping) with this build's compiler and flags, so that every platform
# runs the same code with the same floating-point rules (-ffp-contract=off). .ci/debian-source
# fetches the source into .cache/debian-source (it is run from here when the source is missing).
# Defines tessaline_clipper, a static library of position-independent code with hidden symbols.
set(cache ${PROJECT_SOURCE_DIR}/.cache/debian-source)
file(GLOB clipper_source ${cache}/libpolyclipping-*/cpp/clipper.cpp)
if(NOT clipper_source)
  message(STATUS "Fetching Clipper's source package: .ci/debian-source libpolyclipping")
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/.ci/debian-source libpolyclipping ${cache}
                  RESULT_VARIABLE failed OUTPUT_QUIET)
  if(failed)
    message(FATAL_ERROR ".ci/debian-source could not fetch Clipper's source package")
  endif()
  file(GLOB clipper_source ${cache}/libpolyclipping-*/cpp/clipper.cpp)
endif()
list(GET clipper_source 0 clipper_source)
get_filename_component(clipper_dir ${clipper_source} DIRECTORY)

add_library(tessaline_clipper STATIC ${clipper_source})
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
