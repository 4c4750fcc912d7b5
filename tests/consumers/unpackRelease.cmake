# Makes the release archive with CPack, lists it, unpacks it into a fresh folder and runs its
# program there: the archive must hold a tree that works wherever it is unpacked, with the library,
# the program, the headers, the README, the table's provenance and the package files.
# Usage: cmake -DCPACK=<cpack> -DBUILD_DIR=<build tree> -DOUT=<folder> -DPROGRAM=<path in the tree>
#              -DPLATFORM_FILES=<the library's files in the tree, |-separated>
#              [-DEMULATOR=<runner and its arguments, |-separated>] -P unpackRelease.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} -B ${OUT} WORKING_DIRECTORY ${BUILD_DIR} OUTPUT_QUIET RESULT_VARIABLE failed)
file(GLOB archive ${OUT}/r1234ze-*)
if(failed OR NOT archive)
    message(FATAL_ERROR "cpack made no archive in ${OUT}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${archive} OUTPUT_VARIABLE listing)
message(STATUS "${archive}:\n${listing}")
file(MAKE_DIRECTORY ${OUT}/unpacked)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${archive} WORKING_DIRECTORY ${OUT}/unpacked)
file(GLOB root LIST_DIRECTORIES true ${OUT}/unpacked/*)

string(REPLACE "|" ";" PLATFORM_FILES "${PLATFORM_FILES}")
set(expected ${PLATFORM_FILES} ${PROGRAM} include/r1234ze.h include/r1234ze_status.h
    share/doc/r1234ze/README.md share/doc/r1234ze/PROVENANCE.md
    lib/cmake/r1234ze/r1234zeConfig.cmake lib/pkgconfig/r1234ze.pc)
foreach(file ${expected})
    if(NOT EXISTS ${root}/${file})
        message(FATAL_ERROR "${archive} holds no ${file}")
    endif()
endforeach()
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
execute_process(COMMAND ${EMULATOR} ${root}/${PROGRAM} px 101325 0.5 OUTPUT_VARIABLE state)
if(NOT state MATCHES "T +254\\.177[0-9]* K")
    message(FATAL_ERROR "the unpacked program did not print the state:\n${state}")
endif()
