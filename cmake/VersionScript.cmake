# Included by the scripts that write a library's version script: its names, and the script.

# zindel_nm_names(<out> <flags> <types> <files>): the names that `${NM} -P <flags>` lists in <files> (libraries,
# archives, objects) with a type among <types> (a bracket expression). sed picks them: the listings run to
# tens of thousands of lines, which a regular expression in CMake takes seconds to walk line by line.
function(zindel_nm_names out flags types files)
  # "<name>[@<version>] <type> [<value> <size>]" a line; archive members are announced by lines ending in
  # ':'.
  execute_process(COMMAND "${NM}" -P ${flags} ${files}
    COMMAND sed -n "s/^\\([^ @]*\\)[^ ]* ${types}\\( .*\\)\\{0,1\\}$/\\1/p"
    OUTPUT_VARIABLE listing RESULTS_VARIABLE failed ERROR_VARIABLE errors)
  if(NOT failed MATCHES "^0;0$")
    message(FATAL_ERROR "${NM} could not list the symbols of ${files}: ${errors}")
  endif()
  string(STRIP "${listing}" listing)
  string(REPLACE "\n" ";" names "${listing}")
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# zindel_write_version_script(<file> <node> <names...>): a version script exporting exactly the names given,
# in the version node <node>, and hiding the rest; rewritten only when it changes, so the library is relinked
# only when its exports change.
#
# A library linked against one of these records the node with each name it takes from it, and the loader
# binds such a reference only to a definition in a node of that name. A component's libraries share a node
# named after the component, so no reference of one component binds into another that exports the same
# names, whatever the order and scope in which a host loads them.
function(zindel_write_version_script file node)
  set(text "${node} {\n  global:\n")
  foreach(name IN LISTS ARGN)
    # Quoted: a literal name, not a pattern.
    string(APPEND text "    \"${name}\";\n")
  endforeach()
  string(APPEND text "  local: *;\n};\n")
  set(previous "")
  if(EXISTS "${file}")
    file(READ "${file}" previous)
  endif()
  if(NOT previous STREQUAL text)
    file(WRITE "${file}" "${text}")
  endif()
endfunction()
