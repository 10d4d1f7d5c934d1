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

# tessaline_debian_source_parts(SOURCE_PACKAGE NAME OUT PATTERN...): only the paths of the
# package's upstream archive that match the tar wildcards PATTERN (the archive's top directory
# left out), unpacked into .cache/debian-source/NAME unless they are there already; OUT gets that
# directory. For large packages of which the build needs a small part: the archive is thrown away
# once unpacked.
function(tessaline_debian_source_parts package name out)
  set(cache ${PROJECT_SOURCE_DIR}/.cache/debian-source)
  set(directory ${cache}/${name})
  set(${out} ${directory} PARENT_SCOPE)
  # The patterns of what is there, so that a build asking for other parts unpacks them anew.
  if(EXISTS ${directory}/.unpacked)
    file(READ ${directory}/.unpacked unpacked)
    if(unpacked STREQUAL "${ARGN}")
      return()
    endif()
  endif()
  message(STATUS "Fetching ${name} from Debian's source package ${package}")
  set(download ${cache}/${name}-download)
  file(REMOVE_RECURSE ${download} ${directory})
  file(MAKE_DIRECTORY ${directory})
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/.ci/debian-source --download-only ${package}
                          ${download}
                  RESULT_VARIABLE failed OUTPUT_QUIET)
  file(GLOB archive ${download}/${package}_*.orig.tar.*)
  if(failed OR NOT archive)
    message(FATAL_ERROR "apt-get source --download-only ${package} fetched no source archive")
  endif()
  set(wildcards)
  foreach(pattern IN LISTS ARGN)
    list(APPEND wildcards "*/${pattern}")
  endforeach()
  execute_process(COMMAND tar -xf ${archive} --strip-components=1 --wildcards ${wildcards}
                  WORKING_DIRECTORY ${directory} RESULT_VARIABLE failed)
  file(REMOVE_RECURSE ${download})
  if(failed)
    message(FATAL_ERROR "${ARGN} could not be unpacked from ${archive}")
  endif()
  file(WRITE ${directory}/.unpacked "${ARGN}")
endfunction()
