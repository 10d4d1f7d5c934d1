# The C++ library of the region engine (regions/engine.cpp and Clipper), the one part of the
# product that uses one. Hosted builds take the toolchain's own, linked in statically and kept
# private. An Apple build made here without an SDK has no C++ library at all: there the engine
# is compiled against GNU libstdc++'s headers (those of a Linux system of the same instruction
# set, from Debian's cross compiler packages, whose types match the Apple target's), takes the
# few out-of-line pieces it needs of libstdc++ from regions/engine_runtime.cpp, and links its
# exceptions' run time (the C++ ABI and the unwinder, the same Itanium ABI) from the system's
# libc++ through the text stub cmake/libc++.tbd. Windows on ARM64, built without a C run time,
# compiles it against libc++'s headers and links LLVM's C++ run time, built here from Debian's
# source (cmake/LlvmRuntime.cmake).
#
# Defines TESSALINE_ENGINE_CXX_OPTIONS (compile options of every engine source),
# TESSALINE_ENGINE_RUNTIME_SOURCES (what the engine's archive adds),
# TESSALINE_ENGINE_RUNTIME_LIBRARY (the run-time archive each library links, if any) and
# TESSALINE_ENGINE_LIBRARY_SOURCES (what each library adds to its own sources).
# Square roots as the instruction alone, as in the rest of the product (TESSALINE_PRODUCT_OPTIONS
# in cmake/TessalinePlugins.cmake): no call to the C library's sqrt for errno's sake.
set(TESSALINE_ENGINE_CXX_OPTIONS -fno-math-errno)
set(TESSALINE_ENGINE_RUNTIME_SOURCES)
set(TESSALINE_ENGINE_RUNTIME_LIBRARY)
set(TESSALINE_ENGINE_LIBRARY_SOURCES)
if(NOT TESSALINE_FREESTANDING)
  if(NOT APPLE)
    # The private copy of libstdc++ gives its memory back when the library is unloaded.
    set(TESSALINE_ENGINE_LIBRARY_SOURCES ${PROJECT_SOURCE_DIR}/regions/engine_unload.cpp)
  endif()
  return()
endif()

if(WIN32)
  # Windows on ARM64: libc++'s headers and LLVM's run time (cmake/LlvmRuntime.cmake).
  list(APPEND TESSALINE_ENGINE_CXX_OPTIONS ${TESSALINE_LLVM_CXX_OPTIONS} -UTESSALINE_FREESTANDING)
  set(TESSALINE_ENGINE_RUNTIME_LIBRARY tessaline_cxx_runtime)
  set(TESSALINE_ENGINE_RUNTIME_SOURCES ${PROJECT_SOURCE_DIR}/regions/engine_runtime_windows.cpp)
  return()
endif()

if(TESSALINE_ARCH STREQUAL "arm64")
  set(triplet aarch64-linux-gnu)
  set(root /usr/aarch64-linux-gnu/include)
  set(package g++-aarch64-linux-gnu)
else()
  set(triplet x86_64-linux-gnu)
  set(root /usr/include)
  set(package g++)
endif()
file(GLOB versions LIST_DIRECTORIES true ${root}/c++/[0-9]*)
file(GLOB config_dirs LIST_DIRECTORIES true ${root}/c++/[0-9]*/${triplet}
     /usr/include/${triplet}/c++/[0-9]*)
if(NOT versions OR NOT config_dirs)
  message(FATAL_ERROR "The region engine's Apple build needs libstdc++'s headers for ${triplet}: "
                      ".ci/install-deps ${package}")
endif()
list(GET versions -1 cxx_headers)
list(GET config_dirs -1 cxx_config)
set(c_headers ${root})
if(triplet STREQUAL "x86_64-linux-gnu")
  set(c_headers /usr/include/${triplet} /usr/include)
endif()

# (SHELL: keeps CMake from merging the repeated -isystem words.)
list(APPEND TESSALINE_ENGINE_CXX_OPTIONS -nostdlibinc -nostdinc++ "SHELL:-isystem ${cxx_headers}"
    "SHELL:-isystem ${cxx_config}")
foreach(dir IN LISTS c_headers)
  list(APPEND TESSALINE_ENGINE_CXX_OPTIONS "SHELL:-isystem ${dir}")
endforeach()
# The headers expect GNU's feature macros; Apple's compiler predefines nullability words that
# the C headers use as macro names of their own. With the headers at hand, bridge/platform.h
# takes them rather than declaring the C library itself.
list(APPEND TESSALINE_ENGINE_CXX_OPTIONS -D_GNU_SOURCE -U__nonnull -U__nullable
     -UTESSALINE_FREESTANDING)
set(TESSALINE_ENGINE_RUNTIME_SOURCES ${PROJECT_SOURCE_DIR}/regions/engine_runtime.cpp)
