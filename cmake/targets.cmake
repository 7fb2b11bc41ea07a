# What every part of the project compiles with.
add_library(orvex-common INTERFACE)
target_include_directories(orvex-common INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(orvex-common INTERFACE GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED GLM_ENABLE_EXPERIMENTAL)
target_link_libraries(orvex-common INTERFACE glm::glm fmt::fmt Threads::Threads)

# Sets `variable` to the sources under the given folders. Adding a file edits no list.
function(orvex_glob variable)
  list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# Developer switches. Each is a definition of its own name in every file, and the dev preset turns them on.
option(ORVEX_DEBUG_MULTIPLAYER "Tick-stamped multiplayer log lines" OFF)
option(ORVEX_DEBUG_MENU "The developer menu on the desktop, and its messages" OFF)
option(ORVEX_DEBUG_MENU_VERBOSE "The developer menu's messages, the detailed ones too" OFF)
foreach(switch DEBUG_MULTIPLAYER DEBUG_MENU DEBUG_MENU_VERBOSE)
  if(ORVEX_${switch})
    target_compile_definitions(orvex-common INTERFACE ${switch})
  endif()
endforeach()
