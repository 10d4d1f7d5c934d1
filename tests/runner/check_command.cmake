# Runs a tessaline command line and checks its exit status and what it prints.
#   cmake -DTESSALINE=... -DARGS=run|x.xojo_script -DSTATUS=1 [-DINPUT=file] [-DOUTPUT_FILE=file]
#         [-DOUTPUT=regex] [-DERROR=regex] -P check_command.cmake
# ARGS are the operands, separated by |. INPUT is the command's standard input; OUTPUT_FILE
# receives its standard output instead of the check (e.g. /dev/full). OUTPUT and ERROR are
# regular expressions that standard output and standard error, without their last line end,
# must match.
string(REPLACE "|" ";" args "${ARGS}")
set(redirect)
if(DEFINED INPUT)
  list(APPEND redirect INPUT_FILE ${INPUT})
endif()
if(DEFINED OUTPUT_FILE)
  list(APPEND redirect OUTPUT_FILE ${OUTPUT_FILE})
else()
  list(APPEND redirect OUTPUT_VARIABLE output)
endif()
execute_process(COMMAND ${TESSALINE} ${args} ${redirect}
    ERROR_VARIABLE error RESULT_VARIABLE status)
string(REGEX REPLACE "\n$" "" output "${output}")
string(REGEX REPLACE "\n$" "" error "${error}")

if(NOT status STREQUAL STATUS)
  message(SEND_ERROR "exit status ${status}, expected ${STATUS}\nstdout: ${output}\nstderr: ${error}")
endif()
foreach(stream OUTPUT ERROR)
  string(TOLOWER ${stream} variable)
  if(DEFINED ${stream} AND NOT "${${variable}}" MATCHES "${${stream}}")
    message(SEND_ERROR "${variable} does not match ${${stream}}:\n${${variable}}")
  endif()
endforeach()
