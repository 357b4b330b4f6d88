# Every library of src/ belongs to one of two layers.
#
#   domain  stored values, SQL, rules, report filling, the abstract desktop seams: Qt Core,
#           and Qt Gui where a picture or a painter is needed, never Qt Widgets, so that a
#           program without windows (a batch export) can link it;
#   ui      dialogs, widgets, paper printing (Qt's printer support is built on Widgets) and
#           the real desktop implementations of the seams.
#
# A folder keeps both: vantrel_<folder> is its domain, vantrel_<folder>_ui its dialogs.
# The test build.layers reads the graph written by vantrel_write_target_graph() and fails
# when a domain library reaches Qt Widgets or a ui library through any of its links;
# build.domain_alone links every object of the static domain libraries
# (VANTREL_DOMAIN_LIBRARIES) into one program without them.

# vantrel_library(NAME LAYER SOURCES...): a static library of src/ in its layer, its
# headers included as "folder/file.h" by whoever links it.
function(vantrel_library name layer)
  if(NOT layer MATCHES "^(domain|ui)$")
    message(FATAL_ERROR "vantrel_library(${name}): the layer is domain or ui, not '${layer}'")
  endif()
  add_library(${name} STATIC ${ARGN})
  vantrel_set_layer(${name} ${layer})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(layer STREQUAL "domain")
    set_property(GLOBAL APPEND PROPERTY VANTREL_DOMAIN_LIBRARIES ${name})
  endif()
endfunction()

# The layer of a library made otherwise (the shared start-up library).
function(vantrel_set_layer name layer)
  set_target_properties(${name} PROPERTIES VANTREL_LAYER ${layer})
endfunction()

# The libraries defined in the folder `dir` and its subfolders that lie under `root`.
function(_vantrel_libraries_under dir root out)
  set(found)
  cmake_path(IS_PREFIX root "${dir}" NORMALIZE inside)
  if(inside)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(STATIC|SHARED|MODULE|OBJECT|INTERFACE)_LIBRARY$")
        list(APPEND found ${target})
      endif()
    endforeach()
  endif()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _vantrel_libraries_under(${subdir} ${root} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The links of one library as names: generator expressions that only wrap a name are
# unwrapped, the markers CMake adds around links made from another folder are dropped,
# and aliases are resolved.
function(_vantrel_links target out)
  get_target_property(imported ${target} IMPORTED)
  if(imported)
    get_target_property(raw ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(raw ${target} LINK_LIBRARIES)
  endif()
  set(links)
  if(raw)
    foreach(item IN LISTS raw)
      if(item MATCHES "^::@")
        continue()
      endif()
      if(item MATCHES "^\\$<LINK_ONLY:([^$<>]+)>$")
        set(item ${CMAKE_MATCH_1})
      elseif(item MATCHES "^\\$<TARGET_NAME_IF_EXISTS:([^$<>]+)>$")
        if(NOT TARGET ${CMAKE_MATCH_1})
          continue()
        endif()
        set(item ${CMAKE_MATCH_1})
      endif()
      if(TARGET ${item})
        get_target_property(aliased ${item} ALIASED_TARGET)
        if(aliased)
          set(item ${aliased})
        endif()
      endif()
      list(APPEND links "${item}")
    endforeach()
  endif()
  set(${out} "${links}" PARENT_SCOPE)
endfunction()

# Writes `file`: one line per library of src/ and per target they reach, each
# "name<TAB>layer<TAB>link;link;...", where the layer of a target from outside src/
# (Qt, pkg-config) is "external" and a src/ library without one is "none".
function(vantrel_write_target_graph file)
  _vantrel_libraries_under(${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src queue)
  set(seen)
  set(content)
  while(queue)
    list(POP_FRONT queue target)
    if(target IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${target})
    get_target_property(layer ${target} VANTREL_LAYER)
    if(NOT layer)
      get_target_property(imported ${target} IMPORTED)
      if(imported)
        set(layer external)
      else()
        set(layer none)
      endif()
    endif()
    _vantrel_links(${target} links)
    foreach(link IN LISTS links)
      if(TARGET ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
    string(APPEND content "${target}\t${layer}\t${links}\n")
  endwhile()
  file(WRITE ${file} "${content}")
endfunction()
