# Builds printRecords natively, runs it and the cross-built one (under the emulator), and
# requires the two outputs to be identical byte for byte and to show every status code.
# Usage: cmake -DSOURCE_DIR= -DR1234ZE_SOURCE_DIR= -DNATIVE_DIR= -DGENERATOR= -DBUILD_TYPE=
#              -DPROGRAM= -DEMULATOR=<|-separated> -DTABLE= -P compareWithNativeBuild.cmake
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
    if(failed)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "failed (${failed}): ${command}")
    endif()
endfunction()

# A native build of its own: the cross build's compiler settings must not reach it.
if(NOT EXISTS ${NATIVE_DIR}/CMakeCache.txt)
    run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${NATIVE_DIR} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
        -DR1234ZE_SOURCE_DIR=${R1234ZE_SOURCE_DIR} -DR1234ZE_WARNINGS_AS_ERRORS=ON)
endif()
run(${CMAKE_COMMAND} --build ${NATIVE_DIR} --target printRecords)

set(native ${NATIVE_DIR}/records-native.txt)
set(cross ${NATIVE_DIR}/records-cross.txt)
file(REMOVE ${native} ${cross})
run(${NATIVE_DIR}/printRecords ${TABLE} ${native})
string(REPLACE "|" ";" emulator "${EMULATOR}")
run(${emulator} ${PROGRAM} ${TABLE} ${cross})

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${native} ${cross} RESULT_VARIABLE differ)
if(differ)
    execute_process(COMMAND diff ${native} ${cross} OUTPUT_VARIABLE differences)
    string(SUBSTRING "${differences}" 0 4000 differences)
    message(FATAL_ERROR "the native and the cross-built records differ:\n${differences}")
endif()

file(STRINGS ${native} records)
list(LENGTH records count)
list(GET records -1 seen)
foreach(status 0 1 302 303 304 401 402 403 404 405 406 407 501)
    if(NOT " ${seen} " MATCHES " ${status} ")
        message(FATAL_ERROR "no record with status ${status}: the states do not cover it (${seen})")
    endif()
endforeach()
message(STATUS "${count} records identical to the byte; ${seen}")
