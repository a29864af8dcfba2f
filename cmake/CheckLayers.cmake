# Fails when a source file includes a header of a folder above its own.
# Usage: cmake -DSOURCE_DIR=<tree> -P CheckLayers.cmake
# The order comes from TAVRIN_LAYERS in cmake/Layers.cmake: folders on one
# rung may use each other; resources/ may be used from anywhere.
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

set(rank 0)
foreach(rung ${TAVRIN_LAYERS})
  string(REPLACE " " ";" folders "${rung}")
  foreach(folder ${folders})
    set(rank_${folder} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

# The top folder of a path, or platform/<layer> for our own layers.
function(top_folder path out)
  string(REGEX MATCH "^[^/]+" top "${path}")
  set(${out} ${top} PARENT_SCOPE)
endfunction()

set(faults 0)
foreach(rung ${TAVRIN_LAYERS})
  string(REPLACE " " ";" folders "${rung}")
  foreach(folder ${folders})
    file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
         ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(source ${sources})
      file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
      foreach(line ${lines})
        string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" included "${line}")
        top_folder("${included}" target)
        if(DEFINED rank_${target} AND rank_${target} GREATER rank_${folder})
          message("${source}: includes ${included}, from ${target}/ above ${folder}/")
          math(EXPR faults "${faults} + 1")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) reach a folder above their own")
endif()
message(STATUS "Every include reaches its own folder or one below it")
