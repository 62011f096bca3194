# Helpers that keep every folder's CMakeLists to a few lines.
#
# Libraries are static archives linked whole into every program and component: units
# register classes with the object factory from static initialisers, and nothing may drop
# them. Libraries depend on each other plainly; the final link overrides every one of our
# libraries to WHOLE_ARCHIVE, so each archive appears once.

# The libraries a target brings through its link interface, recursively (targets only).
function(_zindel_dependencies target out)
  set(result "")
  if(TARGET ${target})
    get_target_property(direct ${target} INTERFACE_LINK_LIBRARIES)
    if(direct)
      foreach(dep IN LISTS direct)
        if(TARGET ${dep} AND NOT dep IN_LIST result)
          list(APPEND result ${dep})
          _zindel_dependencies(${dep} nested)
          list(APPEND result ${nested})
        endif()
      endforeach()
    endif()
  endif()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# zindel_link_whole(<target> <PUBLIC|PRIVATE> libs...): for programs and components.
function(zindel_link_whole target scope)
  # A library that another listed one already brings is dropped: naming it again would place its
  # whole archive twice on the link line (duplicate symbols).
  set(closure "")
  foreach(lib IN LISTS ARGN)
    _zindel_dependencies(${lib} deps)
    list(APPEND closure ${deps})
  endforeach()
  set(top "")
  foreach(lib IN LISTS ARGN)
    if(NOT lib IN_LIST closure)
      list(APPEND top ${lib})
    endif()
  endforeach()
  target_link_libraries(${target} ${scope} ${top})
  get_property(all GLOBAL PROPERTY ZINDEL_LIBRARIES)
  foreach(lib IN LISTS all)
    set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${lib} WHOLE_ARCHIVE)
  endforeach()
endfunction()

# zindel_pch(<target> <headers...>): headers compiled once for the target, where it has more than two
# translation units (counting unity batches, so set UNITY_BUILD first). Below that, compiling the header
# costs more than parsing it in each unit saves.
function(zindel_pch target)
  get_target_property(sources ${target} SOURCES)
  list(LENGTH sources units)
  get_target_property(unity ${target} UNITY_BUILD)
  if(unity)
    get_target_property(batch ${target} UNITY_BUILD_BATCH_SIZE)
    if(batch GREATER 0)
      math(EXPR units "(${units} + ${batch} - 1) / ${batch}")
    else()
      set(units 1)
    endif()
  endif()
  if(units GREATER 2)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# zindel_std_pch(<target>): the standard headers nearly every source of ours includes; parsing them is a
# third of compiling a typical source.
function(zindel_std_pch target)
  zindel_pch(${target} <algorithm> <atomic> <cmath> <cstdint> <functional> <map> <memory> <mutex> <string>
    <utility> <vector>)
endfunction()

# zindel_library(<name> [RECURSE] [NO_UNITY] [DEPS zindel libs...] [LIBS other libs...])
# Sources are the .cpp files of the calling folder (and its subfolders with RECURSE). With
# ZINDEL_UNITY_BUILD they compile in batches, each batch one translation unit, unless NO_UNITY: names
# at file scope must then differ between the sources of one library.
function(zindel_library name)
  cmake_parse_arguments(A "RECURSE;NO_UNITY" "" "DEPS;LIBS" ${ARGN})
  if(A_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  else()
    file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${A_DEPS} ${A_LIBS})
  if(ZINDEL_UNITY_BUILD AND NOT A_NO_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
  zindel_std_pch(${name})
  set_property(GLOBAL APPEND PROPERTY ZINDEL_LIBRARIES ${name})
endfunction()

set(ZINDEL_TEST_UNITY_BATCH 8 CACHE STRING "Test files per translation unit with ZINDEL_UNITY_BUILD (0: one per program)")
set(ZINDEL_TEST_SHARDS 0 CACHE STRING "Processes each test program's tests are split over (0: one per test)")

# zindel_test(<name> [THREADS] [NO_UNITY] [THREADED files...] [LIBS libs...] [OPTIONS compile options...]
#             [SOURCES shared test sources...] [COST n])
# One GoogleTest program from the .cpp files of the calling folder, plus the shared sources given
# (paths below tests/). Under ThreadSanitizer a race needs a second thread, so only the tests that start
# one are built: every file of a program marked THREADS, or just the files named after THREADED; a
# program with neither is left out. NO_UNITY keeps a program's files apart under ZINDEL_UNITY_BUILD.
# COST: ctest starts the programs with the highest first, so that the longest shards do not run last,
# alone, with the other cores idle (a fresh build has no timings of its own to order by).
function(zindel_test name)
  cmake_parse_arguments(A "THREADS;NO_UNITY" "COST" "THREADED;LIBS;OPTIONS;SOURCES" ${ARGN})
  if(ZINDEL_SANITIZER STREQUAL "thread" AND A_THREADED)
    list(TRANSFORM A_THREADED PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" OUTPUT_VARIABLE srcs)
  elseif(ZINDEL_SANITIZER STREQUAL "thread" AND NOT A_THREADS)
    return()
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  list(TRANSFORM A_SOURCES PREPEND "${PROJECT_SOURCE_DIR}/tests/")
  add_executable(${name} ${srcs} ${A_SOURCES})
  zindel_link_whole(${name} PRIVATE ${A_LIBS})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock Threads::Threads)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_options(${name} PRIVATE ${A_OPTIONS})
  if(ZINDEL_UNITY_BUILD AND NOT A_NO_UNITY)
    # Test files compile in batches too: the framework headers are most of each file's cost. Names at
    # file scope must differ across the whole program (the thread sanitizer build batches a subset).
    # g++ warns (-Wsubobject-linkage) about a test class whose fixture sits in an anonymous namespace of a
    # file it sees as included, which every batched file is.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZINDEL_TEST_UNITY_BATCH})
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  # Every test file includes the test framework, whose headers cost more to compile than most tests.
  zindel_pch(${name} <gmock/gmock.h> <gtest/gtest.h>)
  set(data "ZINDEL_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
  if(ZINDEL_TEST_SHARDS GREATER 0)
    # A few processes per program, each running its share of the tests: starting one process per test
    # (loading every framework, the sanitizer's start-up) costs more than most tests themselves.
    math(EXPR last "${ZINDEL_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${name}.shard${shard} COMMAND ${name} WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
      set_tests_properties(${name}.shard${shard} PROPERTIES ENVIRONMENT
        "${data};GTEST_TOTAL_SHARDS=${ZINDEL_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
      if(A_COST)
        set_tests_properties(${name}.shard${shard} PROPERTIES COST ${A_COST})
      endif()
    endforeach()
  else()
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "${data}")
  endif()
endfunction()

# zindel_bench(<name> [LIBS libs...]): one Google Benchmark program from the given sources.
function(zindel_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  zindel_link_whole(${name} PRIVATE ${A_LIBS})
  target_link_libraries(${name} PRIVATE benchmark::benchmark_main Threads::Threads)
  # "benchmarks" builds them all.
  if(NOT TARGET benchmarks)
    add_custom_target(benchmarks)
  endif()
  add_dependencies(benchmarks ${name})
endfunction()

# The stand-ins of the system frameworks are shared libraries, loaded once per process and shared by the
# host and every component; components are modules. Both land in fixed folders of the build tree and
# find the frameworks through their RPATH.
set(ZINDEL_FRAMEWORK_DIR "${CMAKE_BINARY_DIR}/frameworks")
set(ZINDEL_COMPONENT_DIR "${CMAKE_BINARY_DIR}/components")

# Link options that make loading our shared objects cheap; every process loads a component's whole tree
# of libraries, so start-up is dominated by the dynamic loader. --as-needed records only the libraries an
# object calls (the others still arrive through the frameworks that use them), which keeps the C and C++
# run times near the front of the loader's search order; -O1 builds tighter symbol hash tables; packed
# relative relocations shrink the component's relocation table from megabytes to kilobytes (the loader
# reads them all at every start). Packing needs a C library and a linker that understand it, hence the
# check; it is made with the GNU linker, which these objects keep even where lld links the rest (lld before
# version 15 writes packed relocations the C library refuses to load).
include(CheckLinkerFlag)
set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=bfd)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" ZINDEL_BFD_PACKS_RELOCATIONS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
set(ZINDEL_LOAD_OPTIONS "LINKER:--as-needed" "LINKER:-O1")
if(ZINDEL_BFD_PACKS_RELOCATIONS)
  list(APPEND ZINDEL_LOAD_OPTIONS -fuse-ld=bfd "LINKER:-z,pack-relative-relocs")
endif()

# zindel_load_options(<target>): the options above, for the programs and modules that load frameworks.
function(zindel_load_options target)
  target_link_options(${target} PRIVATE ${ZINDEL_LOAD_OPTIONS})
endfunction()

# zindel_framework(<name> [BUNDLE <bundle>] [DEPS frameworks...]): a shared library from the .cpp files of
# the calling folder, exporting only what its headers mark ZINDEL_PLATFORM_API. With BUNDLE, the sources
# are compiled into the bundle's shared library instead (zindel_framework_bundle), and <name> names that.
function(zindel_framework name)
  cmake_parse_arguments(A "" "BUNDLE" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(A_BUNDLE)
    add_library(${name}_objects OBJECT ${srcs})
    target_include_directories(${name}_objects PUBLIC "${PROJECT_SOURCE_DIR}")
    zindel_std_pch(${name}_objects)
    set_target_properties(${name}_objects PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    # The bundle's other members are in the same library: only what comes from outside is linked.
    foreach(dep IN LISTS A_DEPS)
      get_property(bundled GLOBAL PROPERTY ZINDEL_BUNDLE_${A_BUNDLE})
      if(NOT dep IN_LIST bundled)
        target_link_libraries(${name}_objects PUBLIC ${dep})
      endif()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY ZINDEL_BUNDLE_${A_BUNDLE} ${name})
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${A_BUNDLE})
    return()
  endif()
  add_library(${name} SHARED ${srcs})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  zindel_std_pch(${name})
  _zindel_framework_properties(${name})
endfunction()

# A framework, once loaded, stays for the life of the process, as system frameworks do: the objects it
# hands out (its constants, the classes components register) outlive a component that is unloaded.
function(_zindel_framework_properties name)
  target_link_options(${name} PRIVATE "LINKER:--no-undefined" "LINKER:-z,nodelete")
  zindel_load_options(${name})
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY "${ZINDEL_FRAMEWORK_DIR}")
endfunction()

# zindel_framework_bundle(<bundle>): one shared library of the frameworks declared with BUNDLE <bundle>,
# in the order declared, which is the order of their static initialisers. Frameworks that every process
# loads together cost one library to map, relocate and bind instead of one each.
function(zindel_framework_bundle bundle)
  get_property(members GLOBAL PROPERTY ZINDEL_BUNDLE_${bundle})
  set(objects "")
  foreach(member IN LISTS members)
    list(APPEND objects "$<TARGET_OBJECTS:${member}_objects>")
  endforeach()
  add_library(${bundle} SHARED ${objects})
  target_include_directories(${bundle} PUBLIC "${PROJECT_SOURCE_DIR}")
  foreach(member IN LISTS members)
    get_target_property(outside ${member}_objects INTERFACE_LINK_LIBRARIES)
    if(outside)
      target_link_libraries(${bundle} PUBLIC ${outside})
    endif()
  endforeach()
  _zindel_framework_properties(${bundle})
endfunction()

# zindel_component(<name> [RESIDENT] SOURCES files... [LIBS libs...]): an audio unit component, a module
# named <name>.so with the SDK compiled in and hidden, the frameworks linked, and only CAUPlugEntry exported.
# A RESIDENT component is never unloaded once loaded.
function(zindel_component name)
  cmake_parse_arguments(A "RESIDENT" "" "SOURCES;LIBS" ${ARGN})
  set(map "${PROJECT_SOURCE_DIR}/cmake/component.map")
  add_library(${name} MODULE ${A_SOURCES})
  zindel_link_whole(${name} PRIVATE zindel_AudioUnitSDK ${A_LIBS})
  target_link_libraries(${name} PRIVATE
    zindel_AudioToolbox zindel_CoreMIDI zindel_CoreServices zindel_CoreFoundation)
  target_link_options(${name} PRIVATE "LINKER:--version-script=${map}" "LINKER:--no-undefined")
  zindel_load_options(${name})
  if(A_RESIDENT)
    # Once loaded, the component stays: it registers classes with the shared run time, whose methods must
    # not point into unmapped code, and the libraries it brings (some with thread-local storage) stay valid.
    target_link_options(${name} PRIVATE "LINKER:-z,nodelete")
  endif()
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS "${map}"
    LIBRARY_OUTPUT_DIRECTORY "${ZINDEL_COMPONENT_DIR}")
endfunction()

# The non-Zindel libraries (frameworks, system libraries) that the listed archives and the archives they
# depend on bring.
function(_zindel_outside_libraries out)
  get_property(archives GLOBAL PROPERTY ZINDEL_LIBRARIES)
  set(result "")
  foreach(lib IN LISTS ARGN)
    _zindel_dependencies(${lib} deps)
    foreach(dep IN LISTS lib deps)
      get_target_property(direct ${dep} INTERFACE_LINK_LIBRARIES)
      foreach(item IN LISTS direct)
        if(item AND NOT item IN_LIST archives AND NOT item IN_LIST result)
          list(APPEND result ${item})
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# _zindel_link_archives(<target> archives...): each archive linked whole, by its file, without the
# archives it depends on (another library of the component holds those), plus what they bring from outside.
function(_zindel_link_archives target)
  set(files "")
  foreach(lib IN LISTS ARGN)
    list(APPEND files "$<TARGET_FILE:${lib}>")
    add_dependencies(${target} ${lib})
  endforeach()
  list(JOIN files "," joined)
  target_link_options(${target} PRIVATE "LINKER:--whole-archive,${joined},--no-whole-archive")
  _zindel_outside_libraries(outside ${ARGN})
  target_link_libraries(${target} PRIVATE ${outside})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${files})
endfunction()

# _zindel_origin_flags(<target> <more flags>): the search path of a component's library, the frameworks'
# folder alone: a shared library beside it is named by "$ORIGIN/...", and each folder searched is one more
# the loader probes (with its hardware subfolders) for every system library. Given as the raw link flags,
# which are the only ones that keep "$ORIGIN" as it is written.
function(_zindel_origin_flags target more)
  set(flags "-Wl,-rpath,${ZINDEL_FRAMEWORK_DIR}")
  if(more)
    string(APPEND flags " ${more}")
  endif()
  set_property(TARGET ${target} APPEND_STRING PROPERTY LINK_FLAGS " ${flags}")
endfunction()

# _zindel_component_library(<target> <file name>): a shared library of a component, beside it. The
# libraries that need it name it "$ORIGIN/<file name>", so each finds the copy beside itself: a copy of
# the component in another folder loads its own libraries, not those of a copy loaded before.
function(_zindel_component_library target file)
  # Its code comes from whole archives; the library itself needs a source to be a C++ library.
  set(anchor "${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp")
  if(NOT EXISTS "${anchor}")
    file(WRITE "${anchor}" "// The code of ${file} comes from the archives it links whole.\n")
  endif()
  add_library(${target} SHARED "${anchor}")
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME "${file}" PREFIX "" SUFFIX ""
    NO_SONAME ON
    SKIP_BUILD_RPATH ON
    LIBRARY_OUTPUT_DIRECTORY "${ZINDEL_COMPONENT_DIR}")
  target_link_options(${target} PRIVATE "LINKER:--no-undefined" "LINKER:-z,nodelete")
  zindel_load_options(${target})
  _zindel_origin_flags(${target} "-Wl,-soname,\\$ORIGIN/${file}")
endfunction()

# _zindel_editor_exports(<name> <node>): the editor library <name>.gui.so exports, in the version node <node>,
# what crosses its boundary and nothing else: the entries the component looks up, and the data the core
# exports too, so that the core's copy of every shared static object stays the only one
# (cmake/EditorExports.cmake). With its functions hidden, the linker also drops the sections that nothing
# reaches.
function(_zindel_editor_exports name node)
  set(map "${CMAKE_CURRENT_BINARY_DIR}/${name}.gui.map")
  set(script "${PROJECT_SOURCE_DIR}/cmake/EditorExports.cmake")
  add_custom_command(OUTPUT "${map}"
    COMMAND "${CMAKE_COMMAND}" "-DNM=${CMAKE_NM}" "-DCORE=$<TARGET_FILE:${name}_core>"
      "-DENTRIES=ZindelEditorCreateGUI,ZindelEditorCreateModel" "-DNODE=${node}" "-DOUT=${map}" -P "${script}"
    DEPENDS ${name}_core "${script}" "${PROJECT_SOURCE_DIR}/cmake/VersionScript.cmake"
    COMMENT "Listing the exports of ${name}.gui.so"
    VERBATIM)
  add_custom_target(${name}_gui_exports DEPENDS "${map}")
  add_dependencies(${name}_gui ${name}_gui_exports)
  target_link_options(${name}_gui PRIVATE "LINKER:--version-script=${map}" "LINKER:--gc-sections")
  set_property(TARGET ${name}_gui APPEND PROPERTY LINK_DEPENDS "${map}")
endfunction()

# _zindel_core_exports(<name> NODE <node> CORE archives... USERS archives...): the core library
# <name>.core.so exports, in the version node <node>, what the component's own objects and the USERS archives
# take from its CORE archives, and the data they compile in again; the rest is hidden
# (cmake/CoreExports.cmake).
function(_zindel_core_exports name)
  cmake_parse_arguments(A "" "NODE" "CORE;USERS" ${ARGN})
  set(map "${CMAKE_CURRENT_BINARY_DIR}/${name}.core.map")
  set(script "${PROJECT_SOURCE_DIR}/cmake/CoreExports.cmake")
  set(core "")
  foreach(lib IN LISTS A_CORE)
    list(APPEND core "$<TARGET_FILE:${lib}>")
  endforeach()
  set(users "$<TARGET_OBJECTS:${name}_objects>")
  foreach(lib IN LISTS A_USERS)
    list(APPEND users "$<TARGET_FILE:${lib}>")
  endforeach()
  list(JOIN core "|" core_joined)
  add_custom_command(OUTPUT "${map}"
    COMMAND "${CMAKE_COMMAND}" "-DNM=${CMAKE_NM}" "-DCORE=${core_joined}"
      "-DUSERS=$<JOIN:${users},|>" "-DNODE=${A_NODE}" "-DOUT=${map}" -P "${script}"
    DEPENDS ${A_CORE} ${A_USERS} ${name}_objects ${users} "${script}"
      "${PROJECT_SOURCE_DIR}/cmake/VersionScript.cmake"
    COMMENT "Listing the exports of ${name}.core.so"
    VERBATIM)
  add_custom_target(${name}_core_exports DEPENDS "${map}")
  add_dependencies(${name}_core ${name}_core_exports)
  target_link_options(${name}_core PRIVATE "LINKER:--version-script=${map}")
  set_property(TARGET ${name}_core APPEND PROPERTY LINK_DEPENDS "${map}")
endfunction()

# _zindel_core_version_needs(<name> <target>): the library of <target>, once linked, has its version needs
# from <name>.core.so moved where the loader accepts them (components/VersionNeedsTool.cpp).
function(_zindel_core_version_needs name target)
  if(NOT TARGET zindel-version-needs)
    add_executable(zindel-version-needs "${PROJECT_SOURCE_DIR}/components/VersionNeedsTool.cpp")
  endif()
  add_dependencies(${target} zindel-version-needs)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:zindel-version-needs>
      $<TARGET_FILE:${target}> "$ORIGIN/${name}.core.so"
    VERBATIM)
endfunction()

# zindel_split_component(<name> SOURCES files... MODULE libs... CORE libs... EDITOR libs...)
# A component in two halves, so that loading it and opening, rendering and closing instances load nothing
# of its editor:
#   <name>.so         the component: SOURCES and the MODULE archives (the SDK, the effect), hidden, exporting
#                     only CAUPlugEntry; it needs <name>.core.so.
#   <name>.core.so    the CORE archives (the framework without its editor); it exports what the component
#                     and the editor half take from it.
#   <name>.gui.so     the EDITOR archives (skins, widgets, graphics), over <name>.core.so.
#   <name>.editor.so  what the component loads the first time it needs its editor: no code, only the
#                     need of <name>.core.so before <name>.gui.so. A library loaded through it looks
#                     symbols up in that order, so the editor half uses the core's one copy of every static
#                     object that both halves compile in (an inline function's statics, a template's
#                     members), not one of its own.
# Each component has its own four files, so two components in one process share none of them, and the names
# its libraries take from each other are in a version node of its own, so that no reference of one component
# binds into the other's, whatever scope a host loads either into.
function(zindel_split_component name)
  cmake_parse_arguments(A "" "" "SOURCES;MODULE;CORE;EDITOR" ${ARGN})

  # Each library binds the pure entries of its classes' tables to a handler of its own.
  set(pure_virtual "${PROJECT_SOURCE_DIR}/components/PureVirtual.cpp")

  # The component's own sources, compiled with the usage requirements of what they include.
  add_library(${name}_objects OBJECT ${A_SOURCES} "${pure_virtual}")
  target_link_libraries(${name}_objects PRIVATE ${A_MODULE} ${A_CORE})
  set_target_properties(${name}_objects PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

  _zindel_component_library(${name}_core "${name}.core.so")
  target_sources(${name}_core PRIVATE "${pure_virtual}")
  _zindel_link_archives(${name}_core ${A_CORE})
  # The core binds its own references to itself: it loads with relative relocations only, and neither
  # the component nor its editor can put copies of their own in the place of its objects.
  target_link_options(${name}_core PRIVATE "LINKER:-Bsymbolic")
  # The version node of every name the core and the editor half export, named after the component: the
  # component's and the editor's references then bind only to this component's core, even where a host
  # loads another component's libraries into the global scope (cmake/VersionScript.cmake).
  string(TOUPPER "${name}" node)
  _zindel_core_exports(${name} NODE ${node} CORE ${A_CORE} USERS ${A_MODULE} ${A_EDITOR})

  _zindel_component_library(${name}_gui "${name}.gui.so")
  target_sources(${name}_gui PRIVATE "${pure_virtual}")
  _zindel_link_archives(${name}_gui ${A_EDITOR})
  target_link_libraries(${name}_gui PRIVATE ${name}_core)
  # Functions bind to themselves; data is looked up, so what the core also holds is the core's.
  target_link_options(${name}_gui PRIVATE "LINKER:-Bsymbolic-functions")
  _zindel_editor_exports(${name} ${node})
  _zindel_core_version_needs(${name} ${name}_gui)

  # Nothing of its own: the editor's entries are found through it, in its libraries' order.
  _zindel_component_library(${name}_editor "${name}.editor.so")
  target_link_options(${name}_editor PRIVATE "LINKER:--no-as-needed" "$<TARGET_FILE:${name}_core>"
    "$<TARGET_FILE:${name}_gui>")
  add_dependencies(${name}_editor ${name}_core ${name}_gui)
  set_property(TARGET ${name}_editor APPEND PROPERTY LINK_DEPENDS
    "$<TARGET_FILE:${name}_core>" "$<TARGET_FILE:${name}_gui>")

  set(map "${PROJECT_SOURCE_DIR}/cmake/component.map")
  add_library(${name} MODULE $<TARGET_OBJECTS:${name}_objects>)
  _zindel_link_archives(${name} ${A_MODULE})
  target_link_libraries(${name} PRIVATE ${name}_core)
  # Once loaded, the component stays: it registers classes with the shared run time, whose methods must
  # not point into unmapped code, and the libraries it brings (some with thread-local storage) stay valid.
  target_link_options(${name} PRIVATE "LINKER:--version-script=${map}" "LINKER:--no-undefined"
    "LINKER:-z,nodelete")
  zindel_load_options(${name})
  _zindel_origin_flags(${name} "")
  _zindel_core_version_needs(${name} ${name})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    SKIP_BUILD_RPATH ON
    LIBRARY_OUTPUT_DIRECTORY "${ZINDEL_COMPONENT_DIR}")
  # Added to the archives' files named above: setting it would drop them, and a change in the SDK or the
  # effect would then leave the component as it was.
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${map}")
  # The editor half is built with the component, which finds it beside itself when it needs it.
  add_dependencies(${name} ${name}_editor)
endfunction()
