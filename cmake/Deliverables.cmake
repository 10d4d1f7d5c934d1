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
#   _MINIMUM_, _XOJO_FOLDER_
#   TESSALINE_ARCHITECTURES              every instruction set, in the table's order
#   TESSALINE_ARCHITECTURE_PROCESSOR_<architecture>, _BITS_, _ELF_MACHINE_, _ELF_FLAGS_,
#   _MACHO_CPU_, _PE_MACHINE_, _FMA_, _X87_, _FUSED_
#
#   TESSALINE_HOST_FORMATS               the formats the stand-in host loads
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
set(TESSALINE_ARCHITECTURES)

set(word "([A-Za-z0-9_]+)")
set(text "\"([^\"]*)\"")
set(comma " *, *")
file(STRINGS ${TESSALINE_TABLE} rows
     REGEX "^TESSALINE_(FAMILY|DELIVERABLE|PLATFORM|ARCHITECTURE|DEFAULT_PROFILE)\\(")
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
  elseif(row MATCHES "^TESSALINE_PLATFORM\\(${text}${comma}${word}${comma}${word}${comma}${text}${comma}${text}${comma}${text}${comma}${text}\\)$")
    set(platform ${CMAKE_MATCH_1})
    list(APPEND TESSALINE_PLATFORMS ${platform})
    set(TESSALINE_PLATFORM_PROFILE_${platform} ${CMAKE_MATCH_2})
    set(TESSALINE_PLATFORM_FORMAT_${platform} ${CMAKE_MATCH_3})
    set(TESSALINE_PLATFORM_TOOLCHAIN_${platform} ${CMAKE_MATCH_4})
    string(REPLACE " " ";" TESSALINE_PLATFORM_ARCHITECTURES_${platform} "${CMAKE_MATCH_5}")
    set(TESSALINE_PLATFORM_MINIMUM_${platform} "${CMAKE_MATCH_6}")
    set(TESSALINE_PLATFORM_XOJO_FOLDER_${platform} "${CMAKE_MATCH_7}")
  elseif(row MATCHES "^TESSALINE_ARCHITECTURE\\(([A-Za-z0-9_, ]+)${comma}${text}\\)$"
         AND CMAKE_MATCH_1 MATCHES "^${word}${comma}${word}${comma}${word}${comma}${word}${comma}${word}${comma}${word}${comma}${word}${comma}${word}${comma}${word}$")
    set(arch ${CMAKE_MATCH_1})
    list(APPEND TESSALINE_ARCHITECTURES ${arch})
    set(TESSALINE_ARCHITECTURE_PROCESSOR_${arch} ${CMAKE_MATCH_2})
    set(TESSALINE_ARCHITECTURE_BITS_${arch} ${CMAKE_MATCH_3})
    set(TESSALINE_ARCHITECTURE_ELF_MACHINE_${arch} ${CMAKE_MATCH_4})
    set(TESSALINE_ARCHITECTURE_ELF_FLAGS_${arch} ${CMAKE_MATCH_5})
    set(TESSALINE_ARCHITECTURE_MACHO_CPU_${arch} ${CMAKE_MATCH_6})
    set(TESSALINE_ARCHITECTURE_PE_MACHINE_${arch} ${CMAKE_MATCH_7})
    set(TESSALINE_ARCHITECTURE_FMA_${arch} ${CMAKE_MATCH_8})
    set(TESSALINE_ARCHITECTURE_X87_${arch} ${CMAKE_MATCH_9})
    # (Nine words and a text: more fields than one CMake match holds, the text read apart.)
    string(REGEX REPLACE "^.*${comma}${text}\\)$" "\\1" fused "${row}")
    set(TESSALINE_ARCHITECTURE_FUSED_${arch} "${fused}")
  else()
    message(FATAL_ERROR "deliverables.def: cannot read the row\n  ${row}")
  endif()
endforeach()
# The stand-in host loads what the system's loader opens (host/library_loader.h): ELF shared
# objects with dlopen, DLLs with LoadLibrary. Apple's formats are only checked as files here.
set(TESSALINE_HOST_FORMATS so dll)

unset(word)
unset(text)
unset(comma)
unset(arch)
unset(fused)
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

# The architecture of the table that a build whose CMAKE_SYSTEM_PROCESSOR is `processor` is for
# ("" when none is).
function(tessaline_architecture_of processor out)
  set(found "")
  foreach(a IN LISTS TESSALINE_ARCHITECTURES)
    if(processor STREQUAL a OR processor STREQUAL TESSALINE_ARCHITECTURE_PROCESSOR_${a})
      set(found ${a})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The Xojo platform folder of the platform that ships `format` files for `architecture` alone
# ("" when the table has none).
function(tessaline_xojo_folder_of format architecture out)
  set(found "")
  foreach(p IN LISTS TESSALINE_PLATFORMS)
    if(TESSALINE_PLATFORM_FORMAT_${p} STREQUAL format
       AND TESSALINE_PLATFORM_ARCHITECTURES_${p} STREQUAL architecture)
      set(found "${TESSALINE_PLATFORM_XOJO_FOLDER_${p}}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The name of a family's Xojo plug-in, of its archive (<name>.xojo_plugin) and of the folder in
# it: that of the family's deliverable in the default profile (Tessaline1 for planar).
function(tessaline_plugin_name family out)
  tessaline_deliverable_of(${family} ${TESSALINE_DEFAULT_PROFILE} name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()
