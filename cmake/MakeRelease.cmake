# Writes the release layout: DIST_DIR/<deliverable>/<platform>/<file>, slices of several
# instruction sets joined into one universal file with LIPO, and DIST_DIR/SHA256SUMS with the
# SHA-256 of every file in it, in the format `sha256sum -c` reads.
#
#   cmake -DITEMS_FILE=<build>/release_items.cmake -DDIST_DIR=<dir> -DLIPO=<lipo>
#         -P MakeRelease.cmake
cmake_minimum_required(VERSION 3.25)
include(${ITEMS_FILE}) # RELEASE_ITEMS: "deliverable|platform|slice+slice...|shipped path" each

if(NOT DIST_DIR OR NOT IS_ABSOLUTE "${DIST_DIR}" OR EXISTS "${DIST_DIR}/CMakeLists.txt")
  message(FATAL_ERROR "refusing to write a release into '${DIST_DIR}'")
endif()
file(REMOVE_RECURSE ${DIST_DIR})

# The Mach-O file of a shipped item: the file itself, or a bundle's executable.
function(binary_of path deliverable out)
  if(path MATCHES "\\.bundle$")
    set(${out} ${path}/Contents/MacOS/${deliverable} PARENT_SCOPE)
  else()
    set(${out} ${path} PARENT_SCOPE)
  endif()
endfunction()

foreach(item IN LISTS RELEASE_ITEMS)
  string(REPLACE "|" ";" fields "${item}")
  list(GET fields 0 deliverable)
  list(GET fields 2 slices)
  list(GET fields 3 shipped)
  string(REPLACE "+" ";" slices "${slices}")
  get_filename_component(directory ${shipped} DIRECTORY)
  file(MAKE_DIRECTORY ${directory})
  # The first slice as it is (a bundle is a directory: copied whole, symbolic links included);
  # with more, its binary is replaced by the universal file of all of them.
  list(GET slices 0 first)
  file(COPY ${first} DESTINATION ${directory})
  list(LENGTH slices count)
  if(count GREATER 1)
    set(binaries)
    foreach(slice IN LISTS slices)
      binary_of(${slice} ${deliverable} binary)
      list(APPEND binaries ${binary})
    endforeach()
    binary_of(${shipped} ${deliverable} universal)
    execute_process(COMMAND ${LIPO} -create ${binaries} -output ${universal}
                    RESULT_VARIABLE failed ERROR_VARIABLE errors)
    if(failed)
      message(FATAL_ERROR "${LIPO} could not join ${binaries}: ${errors}")
    endif()
  endif()
endforeach()

file(GLOB_RECURSE files RELATIVE ${DIST_DIR} LIST_DIRECTORIES false ${DIST_DIR}/*)
list(SORT files)
set(sums "")
foreach(file IN LISTS files)
  file(SHA256 ${DIST_DIR}/${file} sum)
  string(APPEND sums "${sum}  ${file}\n")
endforeach()
file(WRITE ${DIST_DIR}/SHA256SUMS "${sums}")
list(LENGTH files count)
message(STATUS "${count} files and SHA256SUMS in ${DIST_DIR}")
