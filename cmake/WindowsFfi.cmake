# libffi for the stand-in host on Windows: Debian ships none for mingw-w64, so it is built here,
# static, from Debian's own source package. .ci/windows-deps fetches that source into
# .cache/debian-source (it is run from here when the source is missing). Defines tessaline_ffi.
include(ExternalProject)

set(cache ${PROJECT_SOURCE_DIR}/.cache/debian-source)
file(GLOB ffi_source LIST_DIRECTORIES true ${cache}/libffi-*/configure)
if(NOT ffi_source)
  message(STATUS "Fetching libffi's source package: .ci/windows-deps")
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/.ci/windows-deps ${cache}
                  RESULT_VARIABLE failed OUTPUT_QUIET)
  if(failed)
    message(FATAL_ERROR ".ci/windows-deps could not fetch libffi's source package")
  endif()
  file(GLOB ffi_source LIST_DIRECTORIES true ${cache}/libffi-*/configure)
endif()
list(GET ffi_source 0 ffi_source)
get_filename_component(ffi_source ${ffi_source} DIRECTORY)

set(ffi_prefix ${CMAKE_BINARY_DIR}/libffi)
set(ffi_library ${ffi_prefix}/lib/libffi.a)
# Built outside the source tree, which other builds share. (Its Java raw interface calls its own
# deprecated functions: those warnings are libffi's.)
ExternalProject_Add(libffi_windows
    SOURCE_DIR ${ffi_source}
    BINARY_DIR ${ffi_prefix}/build
    INSTALL_DIR ${ffi_prefix}
    PREFIX ${ffi_prefix}/stamps
    CONFIGURE_COMMAND <SOURCE_DIR>/configure --quiet --host=${TESSALINE_MINGW}
                      --prefix=<INSTALL_DIR> --disable-shared --enable-static --disable-docs
                      --disable-multi-os-directory CC=${CMAKE_C_COMPILER}
                      "CFLAGS=-O2 -Wno-deprecated-declarations"
    BUILD_COMMAND make --quiet
    INSTALL_COMMAND make --quiet install
    BUILD_BYPRODUCTS ${ffi_library})

file(MAKE_DIRECTORY ${ffi_prefix}/include)
add_library(tessaline_ffi STATIC IMPORTED GLOBAL)
set_target_properties(tessaline_ffi PROPERTIES
    IMPORTED_LOCATION ${ffi_library}
    INTERFACE_INCLUDE_DIRECTORIES ${ffi_prefix}/include
    # ffi.h declares its functions as imported from a DLL unless told that the library is static.
    INTERFACE_COMPILE_DEFINITIONS FFI_STATIC_BUILD)
add_dependencies(tessaline_ffi libffi_windows)
