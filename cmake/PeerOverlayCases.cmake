# tessaline_peer_overlay_cases(BOOST_OUT GEOS_OUT): the directories of the overlay cases that
# Boost.Geometry and GEOS publish with their sources, taken from Debian's source packages into
# .cache/debian-source when missing there: BOOST_OUT gets Boost's libs/geometry/test/algorithms
# (its overlay and set_operations tests), GEOS_OUT GEOS's tests/xmltester/tests. The region
# engine's tests run every pair of operands in them.
include(${CMAKE_CURRENT_LIST_DIR}/DebianSource.cmake)

function(tessaline_peer_overlay_cases boost_out geos_out)
  # GEOS's source is small (7 MB packed): whole, as .ci/debian-source unpacks it.
  tessaline_debian_source(geos tests/xmltester/tests/general/TestOverlayAA.xml geos_package)
  set(${geos_out} ${geos_package}/tests/xmltester/tests PARENT_SCOPE)

  # Boost's is 60 MB packed and many times that unpacked: only its geometry tests.
  set(tests libs/geometry/test/algorithms)
  tessaline_debian_source_parts(boost1.74 boost1.74-geometry-tests boost ${tests}/overlay/*
                                ${tests}/set_operations/*)
  set(${boost_out} ${boost}/${tests} PARENT_SCOPE)
endfunction()
