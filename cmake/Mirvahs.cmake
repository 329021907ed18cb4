# A library made of every source file in the calling directory (sub folders included).
# Adding a file needs no edit here: the glob is re-checked at every build. LIBS are what the
# library's headers need too (its users get them); PRIVATE_LIBS only its sources use.
function(mirvahs_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;PRIVATE_LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${name} STATIC ${sources} ${headers})
    # Include names are unique across the tree, so every folder of the library is searched.
    set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(header ${headers})
      get_filename_component(dir ${header} DIRECTORY)
      list(APPEND dirs ${dir})
    endforeach()
    list(REMOVE_DUPLICATES dirs)
    target_include_directories(${name} PUBLIC ${dirs})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    if(ARG_PRIVATE_LIBS)
      target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_LIBS})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS} ${ARG_PRIVATE_LIBS})
  endif()
endfunction()

# One test program per tst_*.cpp of a folder, labelled with the folder's kind.
function(mirvahs_tests label)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(src ${tests})
    get_filename_component(base ${src} NAME_WE)
    set(target ${label}_${base})
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE Qt6::Test mirvahs_testcommon ${ARG_LIBS})
    target_compile_definitions(${target} PRIVATE
      MIRVAHS_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
      MIRVAHS_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      MIRVAHS_SHARED_DATA_DIR="${CMAKE_SOURCE_DIR}/../shared/data")
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES LABELS ${label} TIMEOUT ${ARG_TIMEOUT})
  endforeach()
endfunction()
