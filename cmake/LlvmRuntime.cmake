# The run-time pieces a toolchain would bring, for the targets that have none (Windows on ARM64,
# and Windows x64 built the same way: cmake/windows-llvm.cmake): LLVM's own, from Debian's
# source package llvm-toolchain-14, of which only these parts are unpacked (into
# .cache/debian-source/llvm-14-runtimes):
#
#   tessaline_stack_probe   compiler-rt's __chkstk (___chkstk_ms on x64), which a function whose
#                           frame exceeds a page calls to touch the stack's guard pages in order;
#                           every DLL links it.
#   tessaline_cxx_runtime   the C++ run time of the region engine, the one part of the product
#                           that uses one: libc++abi (exceptions, type information, operator
#                           new) on libunwind (unwinding by Windows' own unwind tables, on the
#                           system's RtlVirtualUnwind), each thread's exception state in a
#                           thread_local (whose storage directory regions/
#                           engine_runtime_windows.cpp gives the DLL), and libc++'s threading
#                           support for its locks; built only when Tessaline4 is.
#   TESSALINE_LLVM_CXX_OPTIONS  compile options for C++ against libc++'s headers (the engine's
#                           containers; nothing of libc++ itself is compiled) and mingw-w64's
#                           C headers.
include(${CMAKE_CURRENT_LIST_DIR}/DebianSource.cmake)
enable_language(ASM) # the unwinder's register save and restore, and __chkstk

tessaline_debian_source_parts(
    llvm-toolchain-14 llvm-14-runtimes llvm libunwind/* libcxxabi/* libcxx/include/*
    libcxx/src/include/* libcxx/src/support/win32/* libcxx/src/stdexcept.cpp libcxx/src/chrono.cpp
    libcxx/src/support/runtime/* compiler-rt/lib/builtins/assembly.h
    compiler-rt/lib/builtins/aarch64/chkstk.S compiler-rt/lib/builtins/x86_64/chkstk.S)
find_path(TESSALINE_MINGW_HEADERS windows.h PATHS /usr/share/mingw-w64/include NO_DEFAULT_PATH)
if(NOT TESSALINE_MINGW_HEADERS)
  message(FATAL_ERROR "Windows built with no C run time takes mingw-w64's C headers: "
                      ".ci/install-deps mingw-w64-common")
endif()

add_library(tessaline_stack_probe OBJECT
            ${llvm}/compiler-rt/lib/builtins/${CMAKE_SYSTEM_PROCESSOR}/chkstk.S)
target_include_directories(tessaline_stack_probe PRIVATE ${llvm}/compiler-rt/lib/builtins)

# libc++ as these builds configure it: the Win32 threading API, and no attribute that would
# export or import its names (the run time stays inside each DLL).
set(site ${CMAKE_BINARY_DIR}/llvm-runtime)
file(WRITE ${site}/__config_site
     "#ifndef _LIBCPP_CONFIG_SITE\n#define _LIBCPP_CONFIG_SITE\n"
     "#define _LIBCPP_ABI_VERSION 1\n#define _LIBCPP_ABI_NAMESPACE __1\n"
     "#define _LIBCPP_HAS_THREAD_API_WIN32\n#define _LIBCPP_DISABLE_VISIBILITY_ANNOTATIONS\n"
     "#define _LIBCPP_HAS_NO_VENDOR_AVAILABILITY_ANNOTATIONS\n"
     "#define _LIBCPP_HAS_NO_INCOMPLETE_FORMAT\n#define _LIBCPP_HAS_NO_INCOMPLETE_RANGES\n"
     "#endif\n")
# (SHELL: keeps CMake from merging the repeated -isystem words.)
set(TESSALINE_LLVM_CXX_OPTIONS -nostdlibinc -nostdinc++ "SHELL:-isystem ${site}"
    "SHELL:-isystem ${llvm}/libcxx/include" "SHELL:-isystem ${TESSALINE_MINGW_HEADERS}")

set(cxxabi ${llvm}/libcxxabi/src)
set(unwind ${llvm}/libunwind/src)
add_library(
  tessaline_cxx_runtime STATIC EXCLUDE_FROM_ALL
  ${cxxabi}/abort_message.cpp
  ${cxxabi}/cxa_aux_runtime.cpp
  ${cxxabi}/cxa_default_handlers.cpp
  ${cxxabi}/cxa_exception.cpp
  ${cxxabi}/cxa_exception_storage.cpp
  ${cxxabi}/cxa_guard.cpp
  ${cxxabi}/cxa_handlers.cpp
  ${cxxabi}/cxa_personality.cpp
  ${cxxabi}/cxa_vector.cpp
  ${cxxabi}/cxa_virtual.cpp
  ${cxxabi}/fallback_malloc.cpp
  ${cxxabi}/private_typeinfo.cpp
  ${cxxabi}/stdlib_exception.cpp
  ${cxxabi}/stdlib_new_delete.cpp
  ${cxxabi}/stdlib_typeinfo.cpp
  ${llvm}/libcxx/src/chrono.cpp
  ${llvm}/libcxx/src/stdexcept.cpp
  ${llvm}/libcxx/src/support/win32/thread_win32.cpp
  ${unwind}/libunwind.cpp
  ${unwind}/Unwind-seh.cpp
  ${unwind}/UnwindLevel1.c
  ${unwind}/UnwindLevel1-gcc-ext.c
  ${unwind}/UnwindRegistersSave.S
  ${unwind}/UnwindRegistersRestore.S)
target_include_directories(tessaline_cxx_runtime PRIVATE ${llvm}/libcxx/src ${llvm}/libcxxabi/include
                                                         ${llvm}/libunwind/include)
target_compile_options(tessaline_cxx_runtime PRIVATE ${TESSALINE_LLVM_CXX_OPTIONS}
                       -ffunction-sections -fdata-sections -w)
# Their bare-metal configuration, on top of Windows' own unwinding, and a silent terminate: no
# messages on the C library's standard error before an abort (a plug-in's host has no console
# for them, and mingw-w64's headers would bind stderr to a function msvcrt.dll does not have).
target_compile_definitions(
  tessaline_cxx_runtime PRIVATE
  NDEBUG _LIBCXXABI_BUILDING_LIBRARY _LIBCPP_BUILDING_LIBRARY _LIBCXXABI_USE_LLVM_UNWINDER
  HAS_THREAD_LOCAL # each thread's exception state (regions/engine_runtime_windows.cpp)
  _LIBCXXABI_DISABLE_VISIBILITY_ANNOTATIONS _LIBUNWIND_HIDE_SYMBOLS _LIBUNWIND_IS_NATIVE_ONLY
  LIBCXXABI_BAREMETAL LIBCXXABI_SILENT_TERMINATE _LIBUNWIND_IS_BAREMETAL)
# Their own code, built as their own builds do: not the product's warnings or language version.
set_target_properties(tessaline_cxx_runtime PROPERTIES COMPILE_WARNING_AS_ERROR OFF
                                                       CXX_STANDARD 17)
