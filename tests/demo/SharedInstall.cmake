# Writes a fresh demo installation without content sources for the demo tests:
#   cmake -DGENERATOR=<kvorana-demo> -DOUT=<folder> -P SharedInstall.cmake
# The folder is emptied first, so that nothing of an earlier run (results files, stray pictures) is left.
if(NOT GENERATOR OR NOT OUT)
    message(FATAL_ERROR "usage: cmake -DGENERATOR=<kvorana-demo> -DOUT=<folder> -P SharedInstall.cmake")
endif()
file(REMOVE_RECURSE "${OUT}")
# An empty content folder: without --content the generator would pack the project's own content.
file(MAKE_DIRECTORY "${OUT}-nocontent")
execute_process(COMMAND "${GENERATOR}" "${OUT}" --content "${OUT}-nocontent" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} ${OUT} failed: ${result}")
endif()
