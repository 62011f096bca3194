# Writes the version script of a component's editor library: it exports its entries and, of the rest, only
# the data that the component's core library exports too.
#
# The editor library compiles in some of the core's static objects again (an inline function's statics, a
# template's members). Those stay visible, so that the loader binds every use of them to the core's one
# copy; everything else the editor holds is its own and stays hidden, which keeps its symbol and
# relocation tables small.
#
# The exports are in the core's version node, so that the editor's references to its own copies find the
# core's definitions and no other component's.
#
# cmake -DNM=<nm> -DCORE=<core library> -DENTRIES=<name,name...> -DNODE=<version node> -DOUT=<map>
#   -P EditorExports.cmake
include("${CMAKE_CURRENT_LIST_DIR}/VersionScript.cmake")

string(REPLACE "," ";" ENTRIES "${ENTRIES}")
# The data is B, D, G, R, S (and their weak and unique forms).
zindel_nm_names(names "-D;--defined-only" "[BDGRSVu]" "${CORE}")
list(REMOVE_DUPLICATES names)
list(LENGTH names count)
if(count EQUAL 0)
  message(FATAL_ERROR "${CORE} exports no data: the editor library would not share the core's objects")
endif()

zindel_write_version_script("${OUT}" "${NODE}" ${ENTRIES} ${names})
