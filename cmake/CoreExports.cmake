# Writes the version script of a component's core library: it exports what the component and its editor
# library take from it, and the data they compile in again, and hides the rest.
#
# The loader hashes and searches every exported symbol of the core each time a library bound to it looks a
# name up; the core binds its own references to itself (-Bsymbolic), so nothing else needs its other names.
# The data both sides compile in (an inline function's statics, a template's members, type information)
# stays exported: the editor library exports its copies too, and the loader binds every use to the core's
# one copy (cmake/EditorExports.cmake).
#
# cmake -DNM=<nm> -DCORE=<archive;...> -DUSERS=<archive or object;...> -DNODE=<version node> -DOUT=<map>
#   -P CoreExports.cmake
# (the lists joined with "|": a generator expression's list would be split by the command line).
include("${CMAKE_CURRENT_LIST_DIR}/VersionScript.cmake")

string(REPLACE "|" ";" CORE "${CORE}")
string(REPLACE "|" ";" USERS "${USERS}")

zindel_nm_names(defined "-g;--defined-only" "[A-Za-z]" "${CORE}")
zindel_nm_names(defined_data "-g;--defined-only" "[BDGRSVu]" "${CORE}")
zindel_nm_names(wanted "-u" "[Uw]" "${USERS}")
zindel_nm_names(users_data "-g;--defined-only" "[BDGRSVu]" "${USERS}")

# Sets of names as variables: a list search would make this quadratic in the tens of thousands.
foreach(name IN LISTS defined)
  set("in_core:${name}" 1)
endforeach()
foreach(name IN LISTS defined_data)
  set("data_in_core:${name}" 1)
endforeach()
set(names "")
foreach(name IN LISTS wanted)
  if(DEFINED "in_core:${name}")
    list(APPEND names "${name}")
  endif()
endforeach()
foreach(name IN LISTS users_data)
  if(DEFINED "data_in_core:${name}")
    list(APPEND names "${name}")
  endif()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
list(LENGTH names count)
if(count EQUAL 0)
  message(FATAL_ERROR "nothing of ${CORE} is used by ${USERS}")
endif()

zindel_write_version_script("${OUT}" "${NODE}" ${names})
