# Reads the table of deliverables (deliverables.def) into CMake variables:
#
#   TESSALINE_FAMILIES                   planar;lines;vector
#   TESSALINE_FAMILY_DIRECTORY_<family>  its source directory
#   TESSALINE_FAMILY_CLASSES_<family>    its classes, as a list
#   TESSALINE_CLASSES                    every family's classes, in the table's order
#   TESSALINE_ALL_DELIVERABLES           every deliverable, in the table's order
#   TESSALINE_FAMILY_<deliverable>       its family
#   TESSALINE_PROFILE_<deliverable>      its build profile
#   TESSALINE_ALL_PROFILES               every profile, in the order the table first names them
#   TESSALINE_DEFAULT_PROFILE            the profile loaded unless told otherwise
#   TESSALINE_PLATFORMS                  every platform, in the table's order
#   TESSALINE_PLATFORM_PROFILE_<platform>, _FORMAT_, _TOOLCHAIN_, _ARCHITECTURES_ (a list),
#   _MINIMUM_
#
# Included by the project and by the scripts that check the release (cmake -P).
set(TESSALINE_TABLE ${CMAKE_CURRENT_LIST_DIR}/../deliverables.def)
get_filename_component(TESSALINE_TABLE ${TESSALINE_TABLE} ABSOLUTE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TESSALINE_TABLE})

set(TESSALINE_FAMILIES)
set(TESSALINE_CLASSES)
set(TESSALINE_ALL_DELIVERABLES)
set(TESSALINE_ALL_PROFILES)
set(TESSALINE_PLATFORMS)

set(word "([A-Za-z0-9_]+)")
set(text "\"([^\"]*)\"")
set(comma " *, *")
file(STRINGS ${TESSALINE_TABLE} rows
     REGEX "^TESSALINE_(FAMILY|DELIVERABLE|PLATFORM|DEFAULT_PROFILE)\\(")
foreach(row IN LISTS rows)
  if(row MATCHES "^TESSALINE_FAMILY\\(${word}${comma}${text}${comma}${text}\\)$")
    list(APPEND TESSALINE_FAMILIES ${CMAKE_MATCH_1})
    set(TESSALINE_FAMILY_DIRECTORY_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    string(REPLACE " " ";" TESSALINE_FAMILY_CLASSES_${CMAKE_MATCH_1} "${CMAKE_MATCH_3}")
    list(APPEND TESSALINE_CLASSES ${TESSALINE_FAMILY_CLASSES_${CMAKE_MATCH_1}})
  elseif(row MATCHES "^TESSALINE_DELIVERABLE\\(${word}${comma}${word}${comma}${word}\\)$")
    list(APPEND TESSALINE_ALL_DELIVERABLES ${CMAKE_MATCH_1})
    set(TESSALINE_FAMILY_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    set(TESSALINE_PROFILE_${CMAKE_MATCH_1} ${CMAKE_MATCH_3})
    list(APPEND TESSALINE_ALL_PROFILES ${CMAKE_MATCH_3})
  elseif(row MATCHES "^TESSALINE_DEFAULT_PROFILE\\(${word}\\)$")
    set(TESSALINE_DEFAULT_PROFILE ${CMAKE_MATCH_1})
  elseif(row MATCHES "^TESSALINE_PLATFORM\\(${text}${comma}${word}${comma}${word}${comma}${text}${comma}${text}${comma}${text}\\)$")
    set(platform ${CMAKE_MATCH_1})
    list(APPEND TESSALINE_PLATFORMS ${platform})
    set(TESSALINE_PLATFORM_PROFILE_${platform} ${CMAKE_MATCH_2})
    set(TESSALINE_PLATFORM_FORMAT_${platform} ${CMAKE_MATCH_3})
    set(TESSALINE_PLATFORM_TOOLCHAIN_${platform} ${CMAKE_MATCH_4})
    string(REPLACE " " ";" TESSALINE_PLATFORM_ARCHITECTURES_${platform} "${CMAKE_MATCH_5}")
    set(TESSALINE_PLATFORM_MINIMUM_${platform} "${CMAKE_MATCH_6}")
  else()
    message(FATAL_ERROR "deliverables.def: cannot read the row\n  ${row}")
  endif()
endforeach()
unset(word)
unset(text)
unset(comma)
list(REMOVE_DUPLICATES TESSALINE_ALL_PROFILES)

# The deliverables of `family` in `profile` (at most one), into `out`.
function(tessaline_deliverable_of family profile out)
  set(found "")
  foreach(d IN LISTS TESSALINE_ALL_DELIVERABLES)
    if(TESSALINE_FAMILY_${d} STREQUAL family AND TESSALINE_PROFILE_${d} STREQUAL profile)
      set(found ${d})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The deliverable of `profile` that registers the class `cls` (empty when none does), into `out`.
function(tessaline_deliverable_registering cls profile out)
  set(found "")
  foreach(family IN LISTS TESSALINE_FAMILIES)
    if(cls IN_LIST TESSALINE_FAMILY_CLASSES_${family})
      tessaline_deliverable_of(${family} ${profile} found)
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The file a deliverable ships as in `format`: a bundle is a directory.
function(tessaline_shipped_name deliverable format out)
  set(${out} ${deliverable}.${format} PARENT_SCOPE)
endfunction()
