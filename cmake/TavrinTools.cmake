# tavrin_find_tool(<var> <command> <package>): sets the cache entry <var> to
# the full path of <command>, found in the command path, and stops with a
# message that names the command and the package that provides it when it is
# not there. A <var> already given (a full path, or a name to look up) is
# checked the same way. Usable before project(): the compilers are found so.
function(tavrin_find_tool var command package)
  set(given "${${var}}")
  if(given AND IS_ABSOLUTE "${given}")
    if(EXISTS "${given}" AND NOT IS_DIRECTORY "${given}")
      return()
    endif()
    message(FATAL_ERROR "${var} is ${given}, which does not exist. "
      "scripts/deps.sh installs ${command} (package ${package}).")
  endif()
  if(given)
    set(command "${given}")
  endif()
  find_program(_tavrin_tool NAMES "${command}")
  set(found "${_tavrin_tool}")
  unset(_tavrin_tool CACHE)
  if(NOT found)
    message(FATAL_ERROR "The command ${command} was not found. "
      "scripts/deps.sh installs it (package ${package}).")
  endif()
  set(${var} "${found}" CACHE FILEPATH "Full path of ${command}" FORCE)
endfunction()
