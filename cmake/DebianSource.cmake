# tessaline_debian_source(SOURCE_PACKAGE FILE OUT): the directory of Debian's source package
# SOURCE_PACKAGE unpacked in .cache/debian-source, fetched there with .ci/debian-source when it is
# missing; FILE is a path inside the package that must be there. OUT gets the package's
# directory. For the libraries the build compiles into the product from Debian's own sources.
function(tessaline_debian_source package file out)
  set(cache ${PROJECT_SOURCE_DIR}/.cache/debian-source)
  file(GLOB found ${cache}/${package}-[0-9]*/${file})
  if(NOT found)
    message(STATUS "Fetching Debian's source package ${package}: .ci/debian-source ${package}")
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/.ci/debian-source ${package} ${cache}
                    RESULT_VARIABLE failed OUTPUT_QUIET)
    if(failed)
      message(FATAL_ERROR ".ci/debian-source could not fetch the source package ${package}")
    endif()
    file(GLOB found ${cache}/${package}-[0-9]*/${file})
    if(NOT found)
      message(FATAL_ERROR "The source package ${package} has no ${file}")
    endif()
  endif()
  list(GET found 0 found)
  string(LENGTH "${file}" tail)
  string(LENGTH "${found}" whole)
  math(EXPR head "${whole} - ${tail} - 1")
  string(SUBSTRING "${found}" 0 ${head} directory)
  set(${out} ${directory} PARENT_SCOPE)
endfunction()
