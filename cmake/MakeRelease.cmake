# Writes the release layout: DIST_DIR/<deliverable>/<platform>/<file>, slices of several
# instruction sets joined into one universal file with LIPO; the Xojo plug-in archives, each a zip
# file of those files at their entries, written with BSDTAR; and DIST_DIR/SHA256SUMS with the
# SHA-256 of every file in it, in the format `sha256sum -c` reads.
#
#   cmake -DITEMS_FILE=<build>/release_items.cmake -DDIST_DIR=<dir> -DLIPO=<lipo>
#         -DBSDTAR=<bsdtar> -P MakeRelease.cmake
cmake_minimum_required(VERSION 3.25)
# RELEASE_ITEMS: "deliverable|platform|slice+slice...|shipped path|archive|entry" each
include(${ITEMS_FILE})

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

# --- the plug-in archives --------------------------------------------------------------------
# Every archive is the same bytes from the same files whatever the machine, the checkout and the
# time: bsdtar reads an mtree description that gives each entry in a fixed order, with fixed
# owner, permissions and time, and takes only the contents from the files. (A zip entry's DOS
# time is local time: TZ is fixed too.)
set(archive_time 315532800) # 1980-01-01 00:00:00 UTC, the earliest time a zip entry can hold

# `path` as an mtree file name: every byte other than a letter, digit or one of ._+-/ as \ooo.
function(mtree_name path out)
  string(LENGTH "${path}" length)
  set(escaped "")
  if(length GREATER 0)
    math(EXPR last "${length} - 1")
    foreach(i RANGE ${last})
      string(SUBSTRING "${path}" ${i} 1 c)
      if(c MATCHES "^[A-Za-z0-9._+/-]$")
        string(APPEND escaped "${c}")
      else()
        string(HEX "${c}" hex)
        math(EXPR byte "0x${hex}")
        math(EXPR d1 "${byte} / 64")
        math(EXPR d2 "${byte} / 8 % 8")
        math(EXPR d3 "${byte} % 8")
        string(APPEND escaped "\\${d1}${d2}${d3}")
      endif()
    endforeach()
  endif()
  set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

# The archives' entries: for each archive (keyed by the MD5 of its path) the list of its entry
# names, and for each entry (keyed by the MD5 of archive and name) its file in DIST_DIR (none
# for a folder) and its permissions. A library is executable, everything else not.
set(archives "")
function(add_entry archive name source mode)
  string(MD5 archive_key "${archive}")
  string(MD5 key "${archive}|${name}")
  set(names ${names_${archive_key}})
  if(NOT name IN_LIST names)
    list(APPEND names "${name}")
    set(names_${archive_key} "${names}" PARENT_SCOPE)
    set(source_${key} "${source}" PARENT_SCOPE)
    set(mode_${key} ${mode} PARENT_SCOPE)
  endif()
endfunction()
foreach(item IN LISTS RELEASE_ITEMS)
  string(REPLACE "|" ";" fields "${item}")
  list(GET fields 0 deliverable)
  list(GET fields 3 shipped)
  list(GET fields 4 archive)
  list(GET fields 5 entry)
  list(APPEND archives ${archive})
  # The folders above the entry.
  string(REPLACE "/" ";" parts "${entry}")
  list(POP_BACK parts)
  set(folder "")
  foreach(part IN LISTS parts)
    string(APPEND folder "${part}")
    add_entry(${archive} "${folder}" "" 0755)
    string(APPEND folder "/")
  endforeach()
  binary_of(${shipped} ${deliverable} binary)
  file(RELATIVE_PATH source ${DIST_DIR} ${shipped})
  if(IS_DIRECTORY ${shipped})
    # A bundle: its folder, and everything in it.
    add_entry(${archive} "${entry}" "" 0755)
    file(GLOB_RECURSE inside RELATIVE ${shipped} LIST_DIRECTORIES true ${shipped}/*)
    foreach(path IN LISTS inside)
      if(IS_DIRECTORY ${shipped}/${path})
        add_entry(${archive} "${entry}/${path}" "" 0755)
      elseif(${shipped}/${path} STREQUAL binary)
        add_entry(${archive} "${entry}/${path}" "${source}/${path}" 0755)
      else()
        add_entry(${archive} "${entry}/${path}" "${source}/${path}" 0644)
      endif()
    endforeach()
  else()
    add_entry(${archive} "${entry}" "${source}" 0755)
  endif()
endforeach()
list(REMOVE_DUPLICATES archives)

get_filename_component(build_dir ${ITEMS_FILE} DIRECTORY)
set(ENV{TZ} UTC)
set(ENV{LC_ALL} C)
foreach(archive IN LISTS archives)
  string(MD5 archive_key "${archive}")
  set(names ${names_${archive_key}})
  list(SORT names) # byte order: a folder before what it holds
  set(mtree "#mtree\n/set uid=0 gid=0 time=${archive_time}.0\n")
  foreach(name IN LISTS names)
    string(MD5 key "${archive}|${name}")
    mtree_name("${name}" escaped)
    if(source_${key} STREQUAL "")
      string(APPEND mtree "${escaped} type=dir mode=${mode_${key}}\n")
    else()
      mtree_name("${source_${key}}" contents)
      string(APPEND mtree "${escaped} type=file mode=${mode_${key}} contents=${contents}\n")
    endif()
  endforeach()
  get_filename_component(archive_name ${archive} NAME)
  set(description ${build_dir}/${archive_name}.mtree)
  file(WRITE ${description} "${mtree}")
  execute_process(COMMAND ${BSDTAR} -cf ${archive} --format zip @${description}
                  WORKING_DIRECTORY ${DIST_DIR} RESULT_VARIABLE failed ERROR_VARIABLE errors)
  if(failed)
    message(FATAL_ERROR "${BSDTAR} could not write ${archive} from ${description}: ${errors}")
  endif()
endforeach()

# --- the checksums ---------------------------------------------------------------------------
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
