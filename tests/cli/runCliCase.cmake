# Runs the program once and checks its exit code and output (stdout and stderr together).
#   PROGRAM  the program          ARGS    its arguments, separated by @@
#   EXIT     the expected code    MATCH   a regular expression the output must match
#   REJECT   optional: a regular expression the output must not match
#   STDIN    optional: a file fed to standard input
#   EMULATOR optional: the runner of a cross-built program and its arguments, |-separated
string(REPLACE "@@" ";" ARGS "${ARGS}")
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
set(input_option)
if(STDIN)
    set(input_option INPUT_FILE ${STDIN})
endif()
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGS} ${input_option}
    RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
set(output "${output}${errors}")
set(failures)
if(NOT code STREQUAL EXIT)
    list(APPEND failures "exit code ${code}, expected ${EXIT}")
endif()
if(NOT output MATCHES "${MATCH}")
    list(APPEND failures "output does not match '${MATCH}'")
endif()
if(REJECT AND output MATCHES "${REJECT}")
    list(APPEND failures "output matches '${REJECT}'")
endif()
if(failures)
    string(REPLACE ";" "\n  " failures "${failures}")
    message(FATAL_ERROR "r1234ze ${ARGS}\n  ${failures}\noutput:\n${output}")
endif()
