# The disassembly of a library as a CMake list of lines, for the checks that read its
# instructions (check_fused.cmake, check_x87.cmake): objdump's listing with C++ names demangled,
# and the characters a CMake list gives meanings to (semicolons, square brackets) made blanks.
#
#   tessaline_disassembly(<out list> <objdump> <library> [objdump options...])
function(tessaline_disassembly out objdump library)
  execute_process(COMMAND ${objdump} -d -C ${ARGN} ${library}
                  OUTPUT_VARIABLE listing RESULT_VARIABLE failed ERROR_VARIABLE errors)
  if(failed)
    message(FATAL_ERROR "${objdump} ${library}: ${errors}")
  endif()
  string(REGEX REPLACE "[][;]" " " listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
