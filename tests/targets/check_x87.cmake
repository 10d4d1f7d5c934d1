# Fails when a library computes with the x87 unit: its 80-bit registers round intermediate
# results otherwise than SSE2 and every other platform, so that the same source would give other
# bits on 32-bit x86. Every double operation must be SSE2's.
#
#   cmake -DOBJDUMP=... -DNM=... -DLIBRARY=... [-DRUNTIME=<file>] -P check_x87.cmake
#
# Refused: the x87 instructions that compute (arithmetic, square root, remainders, rounding,
# scaling, transcendental functions, sign changes) or compare. Allowed: loads and stores, which
# change no bits: those of the 32-bit calling conventions, which return a double in the x87
# stack's top register, and those of conversions between doubles and 64-bit integers (loaded and
# stored exactly, rounded once), with the control word moves of a truncating store.
#
# Every product function is checked. The toolchain's run-time code that the library links
# statically is not the product's: the functions that the archives RUNTIME lists (a file
# written by tests/targets/CMakeLists.txt: mingw-w64's C run time formats numbers with the x87
# unit) are left aside, as are labels that name a section rather than a function (tables the
# linker placed among the code, which are not instructions).
cmake_minimum_required(VERSION 3.25)

set(refused "f(i?(add|sub|subr|mul|div|divr)[sl]?|(add|sub|subr|mul|div|divr)p|sqrt|prem1?|rndint"
            "|scale|xtract|2xm1|yl2x(p1)?|ptan|patan|sin|cos|sincos|abs|chs"
            "|u?comi?p?p?[sl]?|icomp?[sl]?|tst|xam)")
string(JOIN "" refused ${refused})

# A Mach-O file keeps its jump tables among the code, marked in its data-in-code table, which
# llvm-objdump follows in its Mach-O mode only (else it lists the tables' bytes as instructions).
set(options "")
file(READ ${LIBRARY} magic LIMIT 4 HEX)
if(magic MATCHES "^(cffaedfe|cefaedfe|cafebabe)$")
  set(options --macho)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/disassembly.cmake)
tessaline_disassembly(lines ${OBJDUMP} ${LIBRARY} --no-show-raw-insn ${options})

set(function "")
set(instructions 0)
set(violations "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]+ <(.*)>:$") # ELF and PE
    set(function "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^([^ \t].*):$") # Mach-O
    set(function "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^ *[0-9a-f]+:[ \t]+([a-z0-9.]+)")
    math(EXPR instructions "${instructions} + 1")
    if(CMAKE_MATCH_1 MATCHES "^${refused}$")
      string(STRIP "${line}" instruction)
      list(APPEND violations "  ${function}: ${instruction}")
    endif()
  endif()
endforeach()

if(instructions EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} listed no instruction of ${LIBRARY}: the check would see nothing")
endif()
# The functions the run-time archives define, read only when something was refused.
if(violations AND RUNTIME)
  file(READ ${RUNTIME} archives)
  set(runtime_functions "")
  foreach(archive IN LISTS archives)
    execute_process(COMMAND ${NM} -C --defined-only ${archive} OUTPUT_VARIABLE symbols
                    ERROR_QUIET)
    string(REGEX REPLACE "[][;]" " " symbols "${symbols}")
    string(REGEX MATCHALL "[0-9a-f]+ [TtWw] [^\n]+" defined "${symbols}")
    list(TRANSFORM defined REPLACE "^[0-9a-f]+ [TtWw] " "")
    list(APPEND runtime_functions ${defined})
  endforeach()
  set(product_violations "")
  foreach(violation IN LISTS violations)
    string(REGEX REPLACE "^  (.*): [0-9a-f]+:.*$" "\\1" function "${violation}")
    if(NOT function IN_LIST runtime_functions AND NOT function MATCHES "^\\.")
      list(APPEND product_violations "${violation}")
    endif()
  endforeach()
  set(violations "${product_violations}")
endif()
if(violations)
  list(JOIN violations "\n" text)
  message(FATAL_ERROR "${LIBRARY} computes with the x87 unit:\n${text}")
endif()
message(STATUS "${LIBRARY}: no x87 arithmetic in ${instructions} instructions")
