# Fails unless the program that LOADER describes (tests/targets/loader, built for one platform),
# loading the libraries of its platform from the plug-ins in PLUGINS_FOLDER, reports exactly the
# classes EXPECTED, each with the library that registered it; skipped (printing SKIPPED and the
# reason) when the platform's build wrote why it has no loader.
#
#   cmake -DLOADER=<build>/load_plugins.cmake -DPLUGINS_FOLDER=<folder>
#         -DEXPECTED="PointF Tessaline1Linux,..." -P check_loading.cmake
cmake_minimum_required(VERSION 3.25)
include(${LOADER}) # LOAD_PLUGINS: the command, with the platform's emulator
if(LOAD_PLUGINS_MISSING)
  # The platform's build could make no loader: the files' own checks are all there is.
  message(STATUS "SKIPPED: ${LOAD_PLUGINS_MISSING}")
  return()
endif()

execute_process(COMMAND ${LOAD_PLUGINS} ${PLUGINS_FOLDER}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${LOAD_PLUGINS} ${PLUGINS_FOLDER} failed (${failed}):\n${errors}")
endif()
string(STRIP "${output}" output)
string(REPLACE "\n" ";" registered "${output}")
string(REPLACE "," ";" expected "${EXPECTED}")
list(SORT registered)
list(SORT expected)
if(NOT registered STREQUAL expected)
  list(JOIN registered "\n  " got)
  list(JOIN expected "\n  " wanted)
  message(FATAL_ERROR "registered:\n  ${got}\nexpected:\n  ${wanted}")
endif()
list(LENGTH registered count)
message(STATUS "${count} classes registered from ${PLUGINS_FOLDER}")
