# The release (TESSALINE_DIST_DIR): every deliverable of deliverables.def for every platform of
# its profile, each platform built for each of its instruction sets with its own toolchain file
# under <build>/targets/<platform>/<arch>, then laid out by cmake/MakeRelease.cmake as
# <dist>/<deliverable>/<platform>/<file> (slices of several instruction sets joined into one
# universal file), as one Xojo plug-in archive per family, <dist>/<plug-in>.xojo_plugin, holding
# every platform's file in <plug-in>/Build Resources/<platform folder>/, and with
# <dist>/SHA256SUMS. tests/targets checks what it made against this build's own ELF libraries,
# and loads the libraries from the archives with the stand-in host that the builds of the
# platforms it runs on (ELF and Windows) make beside them.
include(ExternalProject)

get_property(native_built GLOBAL PROPERTY TESSALINE_BUILT)
foreach(deliverable IN LISTS TESSALINE_ALL_DELIVERABLES)
  if(NOT deliverable IN_LIST native_built)
    message(FATAL_ERROR "the release is checked against this build's own libraries: "
                        "TESSALINE_DELIVERABLES must leave ${deliverable} in")
  endif()
endforeach()

# Items of the release, each "deliverable|platform|slices|shipped|archive|entry", where slices is
# the deliverable's file in each instruction set's build, joined by "+", and entry the file's
# path in the plug-in archive.
set(TESSALINE_SHIPPED)
set(slice_builds)
foreach(platform IN LISTS TESSALINE_PLATFORMS)
  set(profile ${TESSALINE_PLATFORM_PROFILE_${platform}})
  set(format ${TESSALINE_PLATFORM_FORMAT_${platform}})
  set(deliverables)
  foreach(deliverable IN LISTS TESSALINE_ALL_DELIVERABLES)
    if(TESSALINE_PROFILE_${deliverable} STREQUAL profile)
      list(APPEND deliverables ${deliverable})
    endif()
  endforeach()
  list(JOIN deliverables "|" wanted)
  # Where the stand-in host runs, the build also makes the program that loads the libraries from
  # the archives.
  set(loader OFF)
  if(format IN_LIST TESSALINE_HOST_FORMATS)
    set(loader ON)
  endif()
  foreach(arch IN LISTS TESSALINE_PLATFORM_ARCHITECTURES_${platform})
    set(toolchain ${PROJECT_SOURCE_DIR}/cmake/${TESSALINE_PLATFORM_TOOLCHAIN_${platform}}.cmake)
    ExternalProject_Add(target-${platform}-${arch}
        SOURCE_DIR ${PROJECT_SOURCE_DIR}
        BINARY_DIR ${CMAKE_BINARY_DIR}/targets/${platform}/${arch}
        PREFIX ${CMAKE_BINARY_DIR}/targets/.${platform}-${arch}
        LIST_SEPARATOR |
        CMAKE_ARGS
          -DCMAKE_TOOLCHAIN_FILE=${toolchain}
          -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
          -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
          -DTESSALINE_ARCH=${arch}
          -DTESSALINE_HOST=OFF
          -DTESSALINE_RELEASE_LOADER=${loader}
          -DTESSALINE_DELIVERABLES=${wanted}
        BUILD_ALWAYS TRUE
        # One platform build at a time, each with every core.
        USES_TERMINAL_CONFIGURE TRUE
        USES_TERMINAL_BUILD TRUE
        INSTALL_COMMAND "")
    list(APPEND slice_builds target-${platform}-${arch})
  endforeach()
  foreach(deliverable IN LISTS deliverables)
    set(slices)
    foreach(arch IN LISTS TESSALINE_PLATFORM_ARCHITECTURES_${platform})
      list(APPEND slices
           ${CMAKE_BINARY_DIR}/targets/${platform}/${arch}/plugins/${deliverable}.${format})
    endforeach()
    list(JOIN slices "+" slices)
    set(shipped ${TESSALINE_DIST_DIR}/${deliverable}/${platform}/${deliverable}.${format})
    tessaline_plugin_name(${TESSALINE_FAMILY_${deliverable}} plugin)
    set(archive ${TESSALINE_DIST_DIR}/${plugin}.xojo_plugin)
    set(entry "${plugin}/Build Resources/${TESSALINE_PLATFORM_XOJO_FOLDER_${platform}}")
    string(APPEND entry "/${deliverable}.${format}")
    list(APPEND TESSALINE_SHIPPED
         "${deliverable}|${platform}|${slices}|${shipped}|${archive}|${entry}")
  endforeach()
endforeach()

find_program(TESSALINE_LIPO NAMES llvm-lipo-14 llvm-lipo lipo REQUIRED)
find_program(TESSALINE_BSDTAR NAMES bsdtar REQUIRED) # libarchive-tools
set(items_file ${CMAKE_BINARY_DIR}/release_items.cmake)
file(WRITE ${items_file} "set(RELEASE_ITEMS \"${TESSALINE_SHIPPED}\")\n")
add_custom_target(release ALL
    COMMAND ${CMAKE_COMMAND} -DITEMS_FILE=${items_file} -DDIST_DIR=${TESSALINE_DIST_DIR}
            -DLIPO=${TESSALINE_LIPO} -DBSDTAR=${TESSALINE_BSDTAR} -P ${PROJECT_SOURCE_DIR}/cmake/MakeRelease.cmake
    DEPENDS ${slice_builds}
    COMMENT "Release layout in ${TESSALINE_DIST_DIR}")
