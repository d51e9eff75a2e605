# cmake -P script: install, build the consumer and the sketch example against the installed package, run
# them.
cmake_minimum_required(VERSION 3.25) # for the policies of a -P script
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "failed (${result}): ${ARGN}")
    endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# The installed include tree holds the public headers alone: each header in a folder of it is reached,
# through includes, from a header at its top (the umbrellas and the host API).
set(includes ${prefix}/${INCLUDEDIR})
file(GLOB pending RELATIVE ${includes} ${includes}/*.h)
file(GLOB_RECURSE stray RELATIVE ${includes} ${includes}/*)
while(pending)
    list(POP_FRONT pending header)
    list(REMOVE_ITEM stray ${header})
    file(STRINGS ${includes}/${header} lines REGEX "^#include <[^>]+>")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^#include <([^>]+)>.*" "\\1" included "${line}")
        if(included IN_LIST stray AND NOT included IN_LIST pending)
            list(APPEND pending ${included})
        endif()
    endforeach()
endwhile()
if(stray)
    list(JOIN stray "\n  " shown)
    message(FATAL_ERROR "installed, but no public header includes them:\n  ${shown}")
endif()

run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/build -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_BUILD_TYPE=${BUILD_TYPE})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
# Programs keep their Windows directory under XDG_DATA_HOME, and open a window where DISPLAY is set.
set(quiet_run ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=KX_DISPLAY_BACKEND XDG_DATA_HOME=${WORK_DIR}/data)
run(${quiet_run} ${WORK_DIR}/build/consumer 7)

# The installed launcher finds the installed example by name and pictures it.
run(${quiet_run} ${prefix}/bin/kxrun --display headless --screenshot ${WORK_DIR}/hello.png --after 500 HELLO)
if(NOT EXISTS ${WORK_DIR}/hello.png)
    message(FATAL_ERROR "kxrun wrote no picture of the installed example")
endif()

run(${CMAKE_COMMAND} -S ${EXAMPLE_DIR} -B ${WORK_DIR}/sketch -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_BUILD_TYPE=${BUILD_TYPE})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/sketch)
execute_process(COMMAND ${quiet_run} ${WORK_DIR}/sketch/sketch WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the sketch example failed (${result})")
endif()
