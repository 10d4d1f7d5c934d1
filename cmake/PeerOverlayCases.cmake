# tessaline_peer_overlay_cases(BOOST_OUT GEOS_OUT): the directories of the overlay cases that
# Boost.Geometry and GEOS publish with their sources, taken from Debian's source packages into
# .cache/debian-source when missing there: BOOST_OUT gets Boost's libs/geometry/test/algorithms
# (its overlay and set_operations tests), GEOS_OUT GEOS's tests/xmltester/tests. The region
# engine's tests run every pair of operands in them.
include(${CMAKE_CURRENT_LIST_DIR}/DebianSource.cmake)

function(tessaline_peer_overlay_cases boost_out geos_out)
  # GEOS's source is small (7 MB packed): whole, as .ci/debian-source unpacks it, which also
  # makes apt know Debian's source packages for Boost's below.
  tessaline_debian_source(geos tests/xmltester/tests/general/TestOverlayAA.xml geos_package)
  set(${geos_out} ${geos_package}/tests/xmltester/tests PARENT_SCOPE)

  # Boost's is 60 MB packed and many times that unpacked: only its geometry tests are taken out
  # of the upstream archive, the rest thrown away.
  set(cache ${PROJECT_SOURCE_DIR}/.cache/debian-source)
  set(boost ${cache}/boost1.74-geometry-tests)
  set(tests libs/geometry/test/algorithms)
  if(NOT EXISTS ${boost}/${tests}/overlay/overlay_cases.hpp)
    message(STATUS "Fetching the geometry tests of Debian's source package boost1.74")
    set(download ${cache}/boost1.74-download)
    file(REMOVE_RECURSE ${download} ${boost})
    file(MAKE_DIRECTORY ${download} ${boost})
    execute_process(COMMAND apt-get source --download-only -qq boost1.74
                    WORKING_DIRECTORY ${download} RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
    file(GLOB archive ${download}/boost1.74_*.orig.tar.xz)
    if(failed OR NOT archive)
      message(FATAL_ERROR "apt-get source --download-only boost1.74 fetched no source archive")
    endif()
    execute_process(COMMAND tar -xJf ${archive} --strip-components=1 --wildcards
                            "*/${tests}/overlay/*" "*/${tests}/set_operations/*"
                    WORKING_DIRECTORY ${boost} RESULT_VARIABLE failed)
    file(REMOVE_RECURSE ${download})
    if(failed)
      message(FATAL_ERROR "Boost's geometry tests could not be unpacked from ${archive}")
    endif()
  endif()
  set(${boost_out} ${boost}/${tests} PARENT_SCOPE)
endfunction()
