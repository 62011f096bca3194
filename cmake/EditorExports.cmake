# Writes the version script of a component's editor library: it exports its entries and, of the rest, only
# the data that the component's core library exports too.
#
# The editor library compiles in some of the core's static objects again (an inline function's statics, a
# template's members). Those stay visible, so that the loader binds every use of them to the core's one
# copy; everything else the editor holds is its own and stays hidden, which keeps its symbol and
# relocation tables small.
#
# cmake -DNM=<nm> -DCORE=<core library> -DENTRIES=<name,name...> -DOUT=<map> -P EditorExports.cmake
string(REPLACE "," ";" ENTRIES "${ENTRIES}")
execute_process(COMMAND "${NM}" -D --defined-only "${CORE}"
  OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not list the symbols of ${CORE}")
endif()

# One symbol a line, "<address> <type> <name>"; data is B, D, G, R, S (and their weak and unique forms).
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(names "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]+ [BDGRSVu] ([^ @]+)")
    list(APPEND names "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES names)
list(LENGTH names count)
if(count EQUAL 0)
  message(FATAL_ERROR "${CORE} exports no data: the editor library would not share the core's objects")
endif()

set(text "{\n  global:\n")
foreach(name IN LISTS ENTRIES names)
  # Quoted: a literal name, not a pattern.
  string(APPEND text "    \"${name}\";\n")
endforeach()
string(APPEND text "  local: *;\n};\n")

# Rewritten only when it changes, so the editor library is relinked only when its exports change.
set(previous "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" previous)
endif()
if(NOT previous STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
