# Fails when a plug-in library fuses a multiply-add where it must round, or calls a C library's
# fma.
#
#   cmake -DOBJDUMP=... -DLIBRARY=... -DARCH=<architecture of deliverables.def>
#         [-DFUSED_SUMS=ON] [-DEXPECT_FUSED=ON] -P check_fused.cmake
#
# Only the Apple flavour of VectorF_3D fuses (FUSED_SUMS), and only its sums of products:
# Length, Normalize, Distance, Angle and the three tilt angles, with the helpers that compute
# them when they are not inlined. A fused multiply-add is the instruction, or, on an instruction
# set without one, a call to the geometry's own geo::fusedMultiplyAdd; every other function, and
# every function of the Linux flavour and of the planar and lines libraries, must round each
# product and carry neither. No library calls a C library's fma: its bits would be that
# library's. FUSED_SUMS also requires the fused form to be there, the instruction where the
# instruction set has it (EXPECT_FUSED) and the call elsewhere, so that the check cannot pass on
# a library whose fused sums went missing.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Deliverables.cmake)
if(NOT TESSALINE_ARCHITECTURE_FUSED_${ARCH})
  message(FATAL_ERROR "no fused instructions known for ${ARCH}")
endif()
# The mnemonic as a word of the disassembly, or followed by a vector arrangement (fmla.2d).
set(fused "[ \t]${TESSALINE_ARCHITECTURE_FUSED_${ARCH}}[ \t.]")
set(fma_call "<_?fma(@plt)?(\\+0x[0-9a-f]+)?>")
# A call or tail call to the start of the geometry's own (a branch inside it has an offset).
set(own_call "<(geo::fusedMultiplyAdd\\(double, double, double\\)|_?_ZN3geo16fusedMultiplyAddEddd)>")
set(allowed "VectorF_3D_(Length|Normalize|Distance|Angle|Pitch|Yew|Roll)\\(|"
            "(squares3|squares2|dot|length)\\(")
string(JOIN "" allowed ${allowed})

include(${CMAKE_CURRENT_LIST_DIR}/disassembly.cmake)
tessaline_disassembly(lines ${OBJDUMP} ${LIBRARY})

set(function "")
set(fused_in "")
set(has_instruction OFF)
set(has_own_call OFF)
set(violations "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]+ <(.*)>:$")
    set(label "${CMAKE_MATCH_1}")
    # ARM mapping symbols ($x, $a, $d, $t) mark code and data inside a function.
    if(NOT label MATCHES "^\\$[adtx](\\.|$)")
      set(function "${label}")
    endif()
  elseif(NOT line MATCHES "^ *[0-9a-f]+:")
    continue()
  elseif(line MATCHES "${fma_call}")
    string(STRIP "${line}" instruction)
    list(APPEND violations "  ${function} calls a C library's fma: ${instruction}")
  elseif(line MATCHES "${fused}" OR line MATCHES "${own_call}")
    list(APPEND fused_in "${function}")
    if(line MATCHES "${fused}")
      set(has_instruction ON)
    else()
      set(has_own_call ON)
    endif()
    if(NOT FUSED_SUMS OR NOT function MATCHES "${allowed}")
      string(STRIP "${line}" instruction)
      list(APPEND violations "  ${function}: ${instruction}")
    endif()
  endif()
endforeach()

if(violations)
  list(JOIN violations "\n" text)
  message(FATAL_ERROR "${LIBRARY} fuses where it must round, or calls fma:\n${text}")
endif()
if(EXPECT_FUSED AND NOT has_instruction)
  message(FATAL_ERROR "${LIBRARY} carries no fused multiply-add instruction on ${ARCH}")
elseif(FUSED_SUMS AND NOT EXPECT_FUSED AND NOT has_own_call)
  message(FATAL_ERROR "${LIBRARY} never calls geo::fusedMultiplyAdd on ${ARCH}")
elseif(fused_in)
  list(REMOVE_DUPLICATES fused_in)
  list(JOIN fused_in "\n  " text)
  message(STATUS "${LIBRARY}: fused multiply-add only in\n  ${text}")
else()
  message(STATUS "${LIBRARY}: no fused multiply-add")
endif()
