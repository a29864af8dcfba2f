# Copies SOURCE to TARGET unless TARGET exists, so that the settings a user
# changed beside the program survive later builds.
if(NOT EXISTS "${TARGET}")
  configure_file("${SOURCE}" "${TARGET}" COPYONLY)
endif()
