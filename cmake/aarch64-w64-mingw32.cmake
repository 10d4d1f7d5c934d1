# Windows on ARM64 (LLP64, as Windows x64). Debian has no mingw-w64 compilers for it, and nothing
# here runs its programs: clang 14 compiles for aarch64-w64-windows-gnu with no C run time, as the
# Apple builds do without an SDK (product code reaches the C library only through
# bridge/platform.h, which then declares the few functions it uses), and lld 14 links each DLL
# against import libraries made from the definitions in cmake/windows-arm64/, the functions the
# libraries may take from Windows' own msvcrt.dll, KERNEL32.dll and ntdll.dll. Builds the deliverables of the
# windows profile only (no stand-in host, no suite); the release checks the DLLs as files.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TESSALINE_PLATFORM windows-arm64)
set(triple aarch64-w64-windows-gnu)

find_program(TESSALINE_CLANG NAMES clang-14 clang REQUIRED)
find_program(TESSALINE_CLANGXX NAMES clang++-14 clang++ REQUIRED)
find_program(TESSALINE_LLD NAMES ld.lld-14 ld.lld REQUIRED)
find_program(TESSALINE_DLLTOOL NAMES llvm-dlltool-14 llvm-dlltool REQUIRED)
find_program(CMAKE_OBJDUMP NAMES llvm-objdump-14 llvm-objdump REQUIRED)
find_program(CMAKE_NM NAMES llvm-nm-14 llvm-nm REQUIRED)
find_program(CMAKE_AR NAMES llvm-ar-14 llvm-ar REQUIRED)
find_program(CMAKE_RANLIB NAMES llvm-ranlib-14 llvm-ranlib REQUIRED)
set(CMAKE_C_COMPILER ${TESSALINE_CLANG})
set(CMAKE_CXX_COMPILER ${TESSALINE_CLANGXX})
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})
set(CMAKE_ASM_COMPILER_TARGET ${triple})
# Nothing can be linked into a program without a C run time: compiler checks build archives.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
# Nothing but what the import libraries below provide (not CMake's usual Windows libraries).
set(CMAKE_C_STANDARD_LIBRARIES "")
set(CMAKE_CXX_STANDARD_LIBRARIES "")
foreach(kind SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "--ld-path=${TESSALINE_LLD} -nostdlib")
endforeach()

set(TESSALINE_FREESTANDING ON)
set(TESSALINE_DLLTOOL_MACHINE arm64)
set(TESSALINE_IMPORT_DEFINITIONS ${CMAKE_CURRENT_LIST_DIR}/windows-arm64/msvcrt.def
                                 ${CMAKE_CURRENT_LIST_DIR}/windows-arm64/kernel32.def
                                 ${CMAKE_CURRENT_LIST_DIR}/windows-arm64/ntdll.def)
# Why the release cannot load these DLLs here (tests/targets/loader).
set(TESSALINE_NO_LOADER "no emulator runs Windows on ARM64 programs on this machine")
