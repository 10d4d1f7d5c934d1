# Windows DLLs built with no C run time, for the toolchain files that set TESSALINE_PLATFORM, the
# architecture of the build (TESSALINE_ARCH, a row of deliverables.def) and TESSALINE_NO_LOADER.
# Debian has no mingw-w64 compilers for Windows on ARM64: clang 14 compiles for
# <processor>-w64-windows-gnu with no system header, as the Apple builds do without an SDK
# (product code reaches the C library only through bridge/platform.h, which then declares the few
# functions it uses), and lld 14 links each DLL against import libraries made from the
# definitions in cmake/windows-imports/, the functions the libraries may take from Windows' own
# msvcrt.dll, KERNEL32.dll and ntdll.dll. What a toolchain would bring besides comes from LLVM's
# sources (cmake/LlvmRuntime.cmake). The deliverables of the windows profile only: no stand-in
# host, no suite, no programs.
include(${CMAKE_CURRENT_LIST_DIR}/Deliverables.cmake)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${TESSALINE_ARCHITECTURE_PROCESSOR_${TESSALINE_ARCH}})
set(triple ${CMAKE_SYSTEM_PROCESSOR}-w64-windows-gnu)
# llvm-dlltool's names of the machines.
if(TESSALINE_ARCH STREQUAL "arm64")
  set(TESSALINE_DLLTOOL_MACHINE arm64)
else()
  set(TESSALINE_DLLTOOL_MACHINE i386:x86-64)
endif()

find_program(TESSALINE_CLANG NAMES clang-14 clang REQUIRED)
find_program(TESSALINE_CLANGXX NAMES clang++-14 clang++ REQUIRED)
find_program(TESSALINE_LLD NAMES ld.lld-14 ld.lld REQUIRED)
find_program(TESSALINE_DLLTOOL NAMES llvm-dlltool-14 llvm-dlltool REQUIRED)
find_program(CMAKE_OBJDUMP NAMES llvm-objdump-14 llvm-objdump REQUIRED)
find_program(CMAKE_NM NAMES llvm-nm-14 llvm-nm REQUIRED)
find_program(CMAKE_AR NAMES llvm-ar-14 llvm-ar REQUIRED)
find_program(CMAKE_RANLIB NAMES llvm-ranlib-14 llvm-ranlib REQUIRED)
foreach(language C CXX ASM)
  set(CMAKE_${language}_COMPILER_TARGET ${triple})
endforeach()
# Every function in the DLL's function table (.pdata), through which Windows unwinds a thread's
# stack for an exception, a debugger or a crash report, as the x64 compilers always write it;
# clang for ARM64 writes it for code with exceptions only.
string(APPEND CMAKE_C_FLAGS_INIT " -funwind-tables")
string(APPEND CMAKE_CXX_FLAGS_INIT " -funwind-tables")
set(CMAKE_C_COMPILER ${TESSALINE_CLANG})
set(CMAKE_CXX_COMPILER ${TESSALINE_CLANGXX})
# Nothing can be linked into a program without a C run time: compiler checks build archives.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSALINE_ARCH)
# Nothing but what the import libraries below provide (not CMake's usual Windows libraries).
set(CMAKE_C_STANDARD_LIBRARIES "")
set(CMAKE_CXX_STANDARD_LIBRARIES "")
foreach(kind SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "--ld-path=${TESSALINE_LLD} -nostdlib")
endforeach()

set(TESSALINE_FREESTANDING ON)
set(TESSALINE_IMPORT_DEFINITIONS ${CMAKE_CURRENT_LIST_DIR}/windows-imports/msvcrt.def
                                 ${CMAKE_CURRENT_LIST_DIR}/windows-imports/kernel32.def
                                 ${CMAKE_CURRENT_LIST_DIR}/windows-imports/ntdll.def)
